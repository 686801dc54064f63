// The program's interactive window: the repository folder, its status, a commit message, the
// remote and branch, and one button per git operation.
#pragma once

#include <string>

#include "git/repo_resolution_win.h"

namespace ferrovane {

// Opens the window on the repository holding the folder whose top level is being looked up,
// and runs it until it is closed: 1 then, 0 when it cannot be created.
int MainWindow(StartedTopLevel& topLevel, const std::string& settingsPath);

}  // namespace ferrovane
