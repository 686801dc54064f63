// Conversion between the UTF-8 text used everywhere inside the program and the UTF-16 text of
// the Windows API. Invalid input is replaced (U+FFFD), never rejected. A text too long for the
// API's int sizes throws std::length_error rather than being cut or overflowing.
#pragma once

#include <string>
#include <string_view>

namespace ferrovane::platform {

std::wstring ToWide(std::string_view utf8);
// Text in a code page (CP_ACP, say) as UTF-16.
std::wstring MultiByteToWide(unsigned codePage, std::string_view bytes);
std::string ToUtf8(std::wstring_view wide);

}  // namespace ferrovane::platform
