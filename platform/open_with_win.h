// Opening a file with the program Windows associates with it, as a double click in Explorer does.
#pragma once

#include <windows.h>

#include <string>

namespace ferrovane::platform {

// Asks the shell to open the file (its "open" verb), any error box of the shell owned by
// `owner`. False when no program could be started for it.
bool OpenWithAssociatedProgram(const std::string& path, HWND owner);

}  // namespace ferrovane::platform
