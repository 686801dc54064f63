/*
 * Runs the version check at most once, beside other git runs; run_ keeps the started run and
 * settled_ its answer, so Start, Run and Settle may be called repeatedly.
 */
#include "git/startup_check_win.h"

#include "git/git_location.h"
#include "git/startup_check.h"
#include "platform/message_box_win.h"

namespace ferrovane {

void StartupCheck::Start() {
  if (!run_) run_.emplace(call_);
}

StartedGit& StartupCheck::Run() {
  Start();
  return *run_;
}

bool StartupCheck::Settle() {
  // Tests whether an answer exists, not its value: a stopped check is remembered too.
  if (settled_) return *settled_;
  FinishGitRuns({&Run()});
  settled_ = !call_.Cancelled;
  // The title of the program's own boxes, which belong to no operation.
  if (*settled_ && !LooksLikeGitVersion(call_.ExitCode, call_.Output))
    platform::ShowMessage(kOtherRunTitle, GitMissingWarning(GitExePath()), platform::MessageKind::Warning);
  return *settled_;
}

bool FinishBesideCheck(StartedGit& run, StartupCheck* check) {
  if (check) {
    FinishFirstGitRuns(1, {&check->Run(), &run});
    if (!check->Settle()) {
      FinishGitRuns({&run});
      return false;
    }
  }
  FinishGitRuns({&run});
  return true;
}

}  // namespace ferrovane
