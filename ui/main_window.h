// The program's interactive window: the repository folder, its status, a commit message, the
// remote and branch, and one button per git operation.
#pragma once

#include <string>

#include "git/git_runner.h"
#include "git/startup_check_win.h"

namespace ferrovane {

// The git runs that the window's opening starts before anything else (before the window
// libraries load and the window is built), all in the named folder: the status and the branch
// listing, which need no top level, then the lookup of the top level for the folder field.
struct MainWindowStart {
  explicit MainWindowStart(const std::string& named);
  MainWindowStart(const MainWindowStart&) = delete;
  MainWindowStart& operator=(const MainWindowStart&) = delete;

  std::string folder;
  GitCall status, branches, topLevel;
  StartedGit statusRun, branchRun, topLevelRun;
};

// Builds the window hidden while the runs go on, shows it once the check of git is settled and
// the top level is known, then fills it and runs it until it is closed: 1 then, 0 when it cannot
// be created or the user stopped the check (nothing is shown then).
int MainWindow(MainWindowStart& start, StartupCheck& check, const std::string& settingsPath);

}  // namespace ferrovane
