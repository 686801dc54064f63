// The files a stopped git run may leave in the repository, looked at once its processes are gone.
#pragma once

#include <string>

namespace ferrovane {

// The current time, in the system's file time, for StoppedLockOutcome and ChangedSince.
unsigned long long FileTimeNow();

// True when the file was created or changed at or after that time.
bool ChangedSince(const std::string& path, unsigned long long since);

// What became of the index's lock after a stop.
enum class StoppedLock {
  NotOurs,  // none, or one older than the run: left as it is, and nothing to say
  Removed,  // made during the run, held by nobody, no other git running: the run's, removed
  Kept,     // made during the run, but another git runs or holds it: it may be that git's
};

// Removes the lock that a stopped run may have left (see StoppedLock): a lock is removed only
// while it is opened sharing nothing, so that it is ours alone from the look at its time to its
// removal, and only when no git runs besides our own: git's own advice before a lock goes, as a
// git of a terminal keeps its closed lock while its editor is open.
StoppedLock RemoveLockLeftSince(const std::string& path, unsigned long long since);

}  // namespace ferrovane
