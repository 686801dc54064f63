// The program's interactive window: the repository folder, its status, a commit message, the
// remote and branch, and one button per git operation.
#pragma once

#include <optional>
#include <string>

#include "git/git_runner.h"
#include "git/startup_check_win.h"

namespace ferrovane {

// The git runs that the window's opening starts before anything else (before the window
// libraries load and the window is built), all in the named folder: the status, the longest,
// here; then, on a thread of their own while the libraries load, the branch listing, the lookup
// of the top level for the folder field, and the check of git.
struct MainWindowStart {
  MainWindowStart(const std::string& named, StartupCheck& check);
  MainWindowStart(const MainWindowStart&) = delete;
  MainWindowStart& operator=(const MainWindowStart&) = delete;

  std::string folder;
  GitCall status, branches, topLevel;
  StartedGit statusRun;
  std::optional<StartedGit> branchRun, topLevelRun;  // made by `others`: after others.Wait()
  GitStartsBeside others;
};

// Builds the window hidden while the runs go on, shows it once the check of git is settled and
// the top level is known, then fills it and runs it until it is closed: 1 then, 0 when it cannot
// be created or the user stopped the check (nothing is shown then).
int MainWindow(MainWindowStart& start, StartupCheck& check, const std::string& settingsPath);

}  // namespace ferrovane
