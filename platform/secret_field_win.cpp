/*
 * Hands the text of an input field to standard output as one UTF-8 line, then zeroes the buffers
 * it passed through before the field itself is blanked and emptied.
 */
#include "platform/secret_field_win.h"

#include <string>

#include "platform/standard_output_win.h"

namespace ferrovane::platform {

void WriteFieldLineAndWipe(HWND field) {
  const int length = GetWindowTextLengthW(field);
  std::wstring typed(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
  const int got = GetWindowTextW(field, typed.data(), static_cast<int>(typed.size()));
  const int bytes = got > 0 ? WideCharToMultiByte(CP_UTF8, 0, typed.data(), got, nullptr, 0, nullptr, nullptr) : 0;
  // Filled with line feeds and one byte longer than the text, so the last byte stays a line feed
  // after the conversion: "abc" gives 3 bytes and "abc\n", an empty field a lone "\n".
  std::string line(static_cast<size_t>(bytes) + 1, '\n');
  if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, typed.data(), got, line.data(), bytes, nullptr, nullptr);
  WriteStandardOutput(line);
  SecureZeroMemory(line.data(), line.size());
  SecureZeroMemory(typed.data(), typed.size() * sizeof(wchar_t));
  WipeField(field);
}

void WipeField(HWND field) {
  const int length = field ? GetWindowTextLengthW(field) : 0;
  if (length <= 0) return;
  // The same length of blanks lands in the field's buffer over what was typed.
  SetWindowTextW(field, std::wstring(static_cast<size_t>(length), L' ').c_str());
  SetWindowTextW(field, L"");
}

}  // namespace ferrovane::platform
