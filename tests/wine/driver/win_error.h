// Failures of set-up calls become exceptions with the Windows error code in the message;
// GoogleTest reports them as a failed test.
#pragma once

#include <windows.h>

#include <string>

namespace ferrovane::wine {

[[noreturn]] void ThrowLastError(const std::string& what);
[[noreturn]] void ThrowError(const std::string& what, DWORD code);
std::string HexCode(long code);

}  // namespace ferrovane::wine
