/*
 * Converts in two calls, one for the size and one for the text, with lengths passed explicitly so
 * that zeros inside the text survive and no terminator is added. Both directions share the same
 * checks on what goes in and what comes out.
 */
#include "platform/text_win.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace ferrovane::platform {
namespace {

int CheckedSize(size_t size) {
  if (size > static_cast<size_t>(INT_MAX)) throw std::length_error("texte trop long pour la conversion");
  return static_cast<int>(size);
}

// What a size query returned: 0 for a text that is not empty means its result would not fit.
size_t CheckedResult(int n) {
  // A text can pass the input check and still fail here: 800 million UTF-16 units of 3 UTF-8 bytes
  // each need 2.4 billion bytes, more than an int holds.
  if (n <= 0) throw std::length_error("texte trop long pour la conversion");
  return static_cast<size_t>(n);
}

}  // namespace

std::wstring ToWide(std::string_view utf8) {
  return MultiByteToWide(CP_UTF8, utf8);
}

std::wstring MultiByteToWide(unsigned codePage, std::string_view bytes) {
  // The system call rejects a length of 0, which the result check would then report as too long.
  if (bytes.empty()) return {};
  const int size = CheckedSize(bytes.size());
  const size_t n = CheckedResult(MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0));
  std::wstring out(n, L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), size, out.data(), static_cast<int>(n));
  return out;
}

std::string ToUtf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = CheckedSize(wide.size());
  const size_t n = CheckedResult(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr));
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), static_cast<int>(n), nullptr, nullptr);
  return out;
}

}  // namespace ferrovane::platform
