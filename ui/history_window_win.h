// The window "Ferrovane — Historique": the commits of the current branch, the focused one's
// details and files, and the diff of the selected file. Resizable, owned by the window it opens
// from (which takes no input meanwhile), closed by Esc.
#pragma once

#include <windows.h>

#include <string>

#include "git/startup_check_win.h"
#include "ui/window_start.h"

namespace ferrovane {

// The history of the repository that holds the folder, until the window is closed. A folder in
// no repository gets the status's failure box and no window.
void ShowHistoryWindow(const std::string& folder, HWND owner);

// `--history`: the same with no owner, the lookup of the repository started first
// (WindowRuns::TopLevelOnly), the start-up check beside it.
void ShowHistory(WindowStart& start, StartupCheck& check);

}  // namespace ferrovane
