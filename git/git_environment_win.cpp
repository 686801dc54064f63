#include "git/git_environment.h"

#include <windows.h>

#include "platform/open_window_win.h"
#include "platform/system_win.h"
#include "platform/text_win.h"

namespace ferrovane {

const std::wstring& GitEnvironmentBlock() {
  static std::wstring block;
  static HWND madeFor = nullptr;
  const HWND window = platform::OpenWindow();
  if (!block.empty() && window == madeFor) return block;
  GitEnvironmentSetting ours;
  ours.programPath = platform::ProgramPath();
  if (window) ours.parentWindow = std::to_string(reinterpret_cast<UINT_PTR>(window));
  block.clear();
  for (const std::string& entry : GitEnvironment(platform::OwnEnvironment(), ours)) {
    block += platform::ToWide(entry);
    block += L'\0';
  }
  block += L'\0';
  madeFor = window;
  return block;
}

}  // namespace ferrovane
