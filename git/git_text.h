// Text helpers around git's command line and output.
#pragma once

#include <string>
#include <string_view>

namespace ferrovane {

// The text without the line feeds and carriage returns at its end; nothing else changes.
std::string TrimLineEnds(std::string text);

// The text in the form in which it reaches git as exactly one argument, by the splitting rules
// of the Microsoft C run-time: quoted, every double quote escaped, and every run of
// backslashes doubled where it stands before a double quote or at the very end.
std::string QuoteArgument(std::string_view text);

// Replaces every byte sequence that is not valid UTF-8 with U+FFFD, as a UTF-8 decoder does, and
// every NUL too: a NUL would end the text wherever Windows takes it, and hide what follows.
std::string ReplaceInvalidUtf8(std::string text);

}  // namespace ferrovane
