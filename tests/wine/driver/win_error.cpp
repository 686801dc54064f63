/*
 * Turns Windows error codes into text: decimal inside a thrown runtime_error, or eight hex digits.
 */
#include "tests/wine/driver/win_error.h"

#include <cstdio>
#include <stdexcept>

namespace ferrovane::wine {

void ThrowLastError(const std::string& what) { ThrowError(what, GetLastError()); }

void ThrowError(const std::string& what, DWORD code) {
  throw std::runtime_error(what + " failed: error " + std::to_string(code));
}

// The unsigned cast makes -1 print as 0xFFFFFFFF.
std::string HexCode(long code) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08lX", static_cast<unsigned long>(code));
  return buf;
}

}  // namespace ferrovane::wine
