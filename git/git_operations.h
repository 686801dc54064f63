// The five git operations. Each reports its outcome itself in a message box and returns 1 on
// success, 0 on failure. Each runs in the folder it is given, which may be any folder of the
// repository: git finds the repository itself, and none of them depends on the folder's place in
// it (status paths are the root's, "add -A" takes the whole tree).
//
// An operation that comes first in the program is given the start-up check of git: its first run
// is finished beside the check, which is settled (its warning shown) before the operation shows
// anything. When the user stopped the check, that run was stopped with it: the operation shows
// what git did (the stop, or the outcome of a run that had ended before it) and runs nothing
// more (no commit after "add -A", no question for a remote's address).
//
// Each is given the window of ours that it runs from, which owns every one of its git runs
// (GitCall::OwnerWindow), or kNoOwnerWindow when none shows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "git/commit_entries.h"
#include "git/git_runner.h"
#include "git/startup_check_win.h"

namespace ferrovane {

// "init -b <branch>" for the branch given (InitArgs), unless a repository holds
// the folder already: its first run asks git for the top level, and when there is one (or git
// refuses that repository as another user's) it says so and runs nothing more (0).
int GitInit(const std::string& folder, void* ownerWindow, const std::string& branch, StartupCheck* check = nullptr);
// On success hands back git's porcelain lines, untrimmed, and shows nothing.
int GitStatus(const std::string& folder, void* ownerWindow, std::string& statusText, StartupCheck* check = nullptr);
// GitStatus in two halves, for a caller that runs git itself (side by side with other work):
// the call to run (with no owner window), and what GitStatus makes of it once it has ended (the
// failure box, or 1).
GitCall StatusCall(const std::string& folder);
int GitStatusOutcome(const GitCall& finished);
// After a finished run that git refused because another user owns the repository (a network
// share, an external disk): when it is the run's own folder, asks under the title whether to
// trust it, and on Oui records it in git's configuration (a run owned as the call is) and calls
// `again`, which runs it once more (true then). When trust is not offered for it (a repository
// above the folder, a root, the program's own folder that nobody named), the call's errors say
// why after git's refusal; when git cannot record it, they are git's errors of that run.
bool RetryTrusted(const char* title, GitCall& call, const std::function<void()>& again);
// The status and its trust retry, wherever the program runs one (GitStatus's first run is made so,
// the main window's opening and Refresh, the commit window, and the lookup that the history
// judges as a status): `finish` ends its run (started before, or now, with whatever goes beside
// it; none when it has ended); then, unless the user stopped the start-up check, RetryTrusted
// under the status's title, with `again`, which runs it once more (with the same company). True
// when it succeeded; GitStatusOutcome shows its failure.
bool FinishStatus(GitCall& status, const std::function<void()>& finish, const std::function<void()>& again,
                  const StartupCheck* check = nullptr);
// The check of unresolved conflicts (conflict_markers_win.h: a refusal stages, commits and pushes
// nothing), "add -A", then the commit (asking once for git's identity when it has none); with
// pushAfter the push follows the commit whatever its outcome (unless the user stopped it), and
// its result is the push's.
// With chosen files (paths from the top level, which the folder must then be) the add and the
// commit take those alone, each whole from the disk, and what is staged of the others stays
// staged; without, every change.
// With `refusedForConflicts`, tells whether it was refused because a file still holds a
// conflict's markers (its box shown, nothing staged), so that the caller may offer the conflicts
// window.
int GitCommit(const std::string& folder, void* ownerWindow, const std::string& message, int pushAfter,
              const std::string& remote, const std::string& branch, StartupCheck* check = nullptr,
              const ChosenFiles* chosen = nullptr, bool* refusedForConflicts = nullptr);
// A push or pull to a remote the repository does not know yet asks once for its address.
int GitPush(const std::string& folder, void* ownerWindow, const std::string& remote, const std::string& branch,
            StartupCheck* check = nullptr);
// With `stoppedOnConflicts`, tells whether the pull failed because git stopped on conflicts (its
// merge or rebase waits to be finished or undone).
int GitPull(const std::string& folder, void* ownerWindow, const std::string& remote, const std::string& branch,
            StartupCheck* check = nullptr, bool* stoppedOnConflicts = nullptr);
// The branch that a push or pull names when none is given: the repository's current branch
// (one without commits yet counts), or `stored` when HEAD names none (a detached HEAD) or git
// cannot tell. One git run under the operation's title, its first: finished beside the check,
// and a repository of another user's may be trusted there, as for any first run. Nothing when
// the user stopped it, or when git refuses the repository still (its failure box shown then).
std::optional<std::string> CurrentBranchOr(const char* title, const std::string& folder, void* ownerWindow,
                                           const std::string& stored, StartupCheck* check = nullptr);

}  // namespace ferrovane
