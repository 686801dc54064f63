// One argument of a child's command line, written so that the child reads it back unchanged.
#pragma once

#include <string>
#include <string_view>

namespace ferrovane {

// The text in the form in which it reaches a program as exactly one argument, by the splitting
// rules of the Microsoft C run-time: quoted, every double quote escaped, and every run of
// backslashes doubled where it stands before a double quote or at the very end.
std::string QuoteArgument(std::string_view text);

}  // namespace ferrovane
