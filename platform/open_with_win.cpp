#include "platform/open_with_win.h"

#include <shellapi.h>

#include "platform/text_win.h"

namespace ferrovane::platform {

bool OpenWithAssociatedProgram(const std::string& path, HWND owner) {
  const std::wstring file = ToWide(path);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  // The path is the file itself, never parameters of a command.
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.hwnd = owner;
  info.lpVerb = L"open";
  info.lpFile = file.c_str();
  info.nShow = SW_SHOWNORMAL;
  return ShellExecuteExW(&info) != FALSE;
}

}  // namespace ferrovane::platform
