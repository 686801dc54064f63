/*
 * Starts a window's git runs at construction and collects them in two waits. The calls are made
 * first because the runs refer to them, and the rest start through `others`. AwaitTopLevel must
 * come before FinishOthers, since it waits for `others` to fill the optional runs.
 */
#include "ui/window_start.h"

#include "git/branch_listing.h"
#include "git/git_operations.h"
#include "git/repo_resolution_win.h"

namespace ferrovane {

WindowStart::WindowStart(const std::string& named, StartupCheck& check, WindowRuns which)
    : runs(which),
      folder(named),
      status(StatusCall(named)),
      branches(BranchListCall(named)),
      topLevel(TopLevelCall(named)),
      firstRun(which == WindowRuns::TopLevelOnly ? topLevel : status),
      others([this, &check] {
        if (runs == WindowRuns::StatusBranchesAndTop) branchRun.emplace(branches);
        if (runs != WindowRuns::TopLevelOnly) topLevelRun.emplace(topLevel);
        check.Start();
      }) {}

std::optional<std::string> WindowStart::AwaitTopLevel(StartupCheck& check, bool lookupStops) {
  others.Wait();
  switch (runs) {
    case WindowRuns::StatusBranchesAndTop:
      // The 2 covers the first two runs listed, the check and the lookup; the later ones may still
      // be going on return.
      FinishFirstGitRuns(2, {&check.Run(), &*topLevelRun, &firstRun, &*branchRun});
      break;
    case WindowRuns::StatusAndTopLevel:
      FinishFirstGitRuns(2, {&check.Run(), &*topLevelRun, &firstRun});
      break;
    case WindowRuns::TopLevelOnly:
      FinishFirstGitRuns(2, {&check.Run(), &firstRun});
      break;
  }
  if (!check.Settle() || (lookupStops && topLevel.Cancelled)) {
    // Stopped: nothing shows, and nothing of the runs still going is wanted.
    if (branchRun) {
      // Finished even though unwanted, as the caller gets nothing and leaves.
      FinishGitRuns({&firstRun, &*branchRun});
    } else {
      FinishGitRuns({&firstRun});
    }
    return std::nullopt;
  }
  return TopLevelFrom(topLevel, folder);
}

void WindowStart::FinishOthers() {
  if (branchRun) {
    FinishGitRuns({&*branchRun, &firstRun});
  } else {
    FinishGitRuns({&firstRun});
  }
}

}  // namespace ferrovane
