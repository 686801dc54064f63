#include "platform/standard_output_win.h"

#include <windows.h>

#include "platform/text_win.h"

namespace ferrovane::platform {

void WriteStandardOutput(const std::string& text) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  if (GetConsoleMode(out, &mode)) {
    std::wstring wide = ToWide(text);
    DWORD written = 0;
    WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    // The text may be an answer typed into the askpass window: no copy of it stays behind.
    SecureZeroMemory(wide.data(), wide.size() * sizeof(wchar_t));
    return;
  }
  size_t done = 0;
  while (done < text.size()) {
    DWORD written = 0;
    if (!WriteFile(out, text.data() + done, static_cast<DWORD>(text.size() - done), &written, nullptr) || written == 0) return;
    done += written;
  }
}

}  // namespace ferrovane::platform
