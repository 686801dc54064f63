/*
 * Turns a stopped call into its final result, then asks git for two paths and refines the text by
 * what changed there since the start.
 */
#include "git/stopped_run_win.h"

#include "base/ascii_text.h"
#include "git/git_commands.h"
#include "git/stopped_lock.h"
#include "git/stopped_lock_win.h"
#include "platform/files_win.h"
#include "platform/process_win.h"

namespace ferrovane {
namespace {

// The question to git after a stop is stopped itself after this long.
constexpr unsigned long long kStoppedQuestionMs = 10000;

}  // namespace

void FinishStoppedRun(GitCall& call, unsigned long long startedTime) {
  // Set before anything else, so that each early return below leaves a finished call.
  call.Errors = call.Command.StoppedText + "\n";
  call.ExitCode = -1;
  call.Cancelled = true;
  if (!call.Command.StopMayRemoveIndexLock && call.Command.StoppedAfterCommitText.empty()) return;
  GitCall where{StoppedRunPathsCommand(), call.WorkDir};
  where.OwnerWindow = call.OwnerWindow;
  StartedGit run(where);
  while (!run.Poll()) {
    // Past the limit the stop is asked for on each round, until Poll reports the end.
    if (run.RunningFor() > kStoppedQuestionMs) run.Stop();
    platform::WaitForEndKeepingWindowsAlive(run.EndHandle(), kGitCycleMilliseconds);
  }
  if (where.ExitCode != 0) return;
  const StoppedRunPaths paths = StoppedRunPathsFrom(where.Output, call.WorkDir);
  const bool kept =
      call.Command.StopMayRemoveIndexLock && RemoveLockLeftSince(paths.IndexLock, startedTime) == StoppedLock::Kept;
  // Must precede the lock's notice, as this assignment replaces the whole text.
  if (!call.Command.StoppedAfterCommitText.empty() && ChangedSince(paths.HeadLog, startedTime))
    call.Errors = call.Command.StoppedAfterCommitText + "\n";
  if (kept) {
    // The line end is trimmed because LockKeptText opens with its own blank line.
    call.Errors = Trim(call.Errors, kLineEnds, TrimEnds::End) + LockKeptText(platform::FullPath(paths.IndexLock)) + "\n";
  }
}

}  // namespace ferrovane
