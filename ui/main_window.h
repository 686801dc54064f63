// The program's interactive window: the repository folder, its status, a commit message, the
// remote and branch, and one button per git operation.
#pragma once

#include <string>

#include "git/startup_check_win.h"
#include "ui/window_start.h"

namespace ferrovane {

// The window's opening starts its runs first (WindowStart, WindowRuns::StatusBranchesAndTop): the
// status, then, beside the loading of the window libraries, the branch listing, the lookup of the
// top level for the folder field, and the check of git.
// Builds the window hidden while the runs go on, shows it once the check of git is settled and
// the top level is known, then fills it and runs it until it is closed: 1 then, 0 when it cannot
// be created or the user stopped the check (nothing is shown then).
int MainWindow(WindowStart& start, StartupCheck& check, const std::string& settingsPath);

}  // namespace ferrovane
