// Texts of the program's message boxes.
#pragma once

#include <string>

namespace ferrovane {

// Message boxes take at most 65535 characters (UTF-16 units): a longer text is cut to its
// first 65534, never inside a surrogate pair.
std::string CutMessageText(std::string text);

}  // namespace ferrovane
