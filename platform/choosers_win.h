// The desktop's folder and file choosers.
#pragma once

#include <windows.h>

#include <string>

namespace ferrovane::platform {

// The desktop's folder picker, modal to the owner, titled, opened on the start folder (when it
// exists); the user may also type a folder. The chosen folder ends with one backslash; the
// empty text when cancelled.
std::string ChooseFolder(HWND owner, const std::string& title, const std::string& startFolder);

}  // namespace ferrovane::platform
