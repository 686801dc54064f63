// The clean-up after a stopped git run, once none of its processes is left: git asked where it
// keeps the index's lock and HEAD's reflog, the lock the run left removed, a commit whose reflog
// entry came in the meantime told as made.
#pragma once

#include "git/git_runner.h"

namespace ferrovane {

// Finishes the stopped call: it hands back nothing of git's but what its command says of a
// stop. For a folder's run that may leave the index's lock (StopMayRemoveIndexLock) or record a
// commit (StoppedAfterCommitText), git then says where it keeps the lock and the reflog for the
// folder (a subfolder, a worktree, a submodule keep them elsewhere): a lock made since
// `startedTime` (FileTimeNow as the run began) goes, one that may be another git's stays and the
// text says so (RemoveLockLeftSince), and a commit whose reflog entry came since is told as made.
void FinishStoppedRun(GitCall& call, unsigned long long startedTime);

}  // namespace ferrovane
