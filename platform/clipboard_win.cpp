#include "platform/clipboard_win.h"

#include <cstring>

namespace ferrovane::platform {

bool CopyToClipboard(HWND window, const std::wstring& text) {
  if (!OpenClipboard(window)) return false;
  EmptyClipboard();
  bool copied = false;
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* at = GlobalLock(memory)) {
      std::memcpy(at, text.c_str(), bytes);
      GlobalUnlock(memory);
      copied = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    if (!copied) GlobalFree(memory);
  }
  CloseClipboard();
  return copied;
}

}  // namespace ferrovane::platform
