// Conversion between the UTF-8 text used everywhere inside the program and the UTF-16 text of
// the Windows API. Invalid input is replaced (U+FFFD), never rejected.
#pragma once

#include <string>
#include <string_view>

namespace ferrovane::platform {

std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view wide);

}  // namespace ferrovane::platform
