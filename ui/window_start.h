// The start of a window that the program opens first (the main window, the commit window, the
// history): its git runs start before anything else, before the window libraries load and the
// window is built, so that the window comes sooner.
#pragma once

#include <optional>
#include <string>

#include "git/git_runner.h"
#include "git/startup_check_win.h"

namespace ferrovane {

// Which runs a window's opening wants, in the named folder.
enum class WindowRuns {
  StatusAndTopLevel,     // the commit window
  StatusBranchesAndTop,  // the main window: the branch listing besides
  TopLevelOnly,          // the history
};

// The runs, started by the constructor: the first one here (the status, the longest, when there
// is one; else the lookup of the top level), then, on a thread of their own while the libraries
// load, the branch listing, the lookup of the top level and the check of git.
struct WindowStart {
  WindowStart(const std::string& named, StartupCheck& check, WindowRuns runs);
  WindowStart(const WindowStart&) = delete;
  WindowStart& operator=(const WindowStart&) = delete;

  // The opening's wait, with the window built hidden meanwhile: the check and the lookup end
  // (the status and the listing go on beside them, streamed if they are), then the check is
  // settled (its warning first). The top level then (the folder when git tells none). Nothing
  // when the window is not to show: the user stopped the check or, with `lookupStops`, the
  // lookup; the runs still going are finished then.
  std::optional<std::string> AwaitTopLevel(StartupCheck& check, bool lookupStops);

  // The status and the listing, once the window is shown: finished while it waits.
  void FinishOthers();

  // The run of the status, or of the lookup without one.
  StartedGit& StatusRun() { return firstRun; }
  StartedGit& TopLevelRun() { return topLevelRun ? *topLevelRun : firstRun; }

  const WindowRuns runs;
  std::string folder;
  GitCall status, branches, topLevel;
  StartedGit firstRun;
  std::optional<StartedGit> branchRun, topLevelRun;  // made by `others`: after others.Wait()
  GitStartsBeside others;
};

}  // namespace ferrovane
