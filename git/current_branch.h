// The branch a repository is on: the one that a push or a pull names when none is given.
#pragma once

#include <optional>
#include <string>

#include "git/git_runner.h"

namespace ferrovane {

// HEAD's ref as its full name ("refs/heads/<name>"), also for a branch without commits yet; for a
// detached HEAD git prints nothing and exits with 1 (-q). It reads HEAD and the configuration
// alone: no index (so no fsmonitor), no hook, no network, and no pager (--no-pager, though its
// output is a pipe anyway).
inline constexpr char kCurrentBranchArgs[] = "--no-pager symbolic-ref -q HEAD";

// The lookup, under the title of the operation it belongs to.
GitCommand CurrentBranchCommand(const std::string& title);

// The branch of the lookup's answer: the name after "refs/heads/" when it passes the rule every
// branch given to git passes (IsValidBranchName). Nothing for a failed or stopped run, a detached
// HEAD, or a HEAD that names a ref outside refs/heads/.
std::optional<std::string> CurrentBranchFrom(const GitCall& finished);

// The current branch when the lookup gives one, else the stored branch.
std::string BranchToUse(const GitCall& finished, const std::string& stored);

}  // namespace ferrovane
