// The clipboard: a text put there for other programs to paste.
#pragma once

#include <windows.h>

#include <string>

namespace ferrovane::platform {

// Replaces what the clipboard holds by the text (CF_UNICODETEXT), on behalf of the window.
// False when the clipboard cannot be had.
bool CopyToClipboard(HWND window, const std::wstring& text);

}  // namespace ferrovane::platform
