// The local branches of a repository, for the branch chooser.
#pragma once

#include <string>
#include <vector>

#include "git/git_runner.h"

namespace ferrovane {

// The local branches alone: on a detached HEAD or during a rebase, "git branch" would also list
// "(HEAD detached at 1a2b3c4)", which is no branch to push or to store as the default.
inline constexpr char kBranchListArgs[] = "for-each-ref --format='%(refname:lstrip=2)' refs/heads/";

// git's output cut at line feeds, each piece without the blanks at its ends and without the
// single quotes of the format around it; the pieces left empty are dropped. A quote inside a
// name stays: a branch is listed as git names it, so that picking it pushes that branch.
std::vector<std::string> BranchNamesFrom(const std::string& output);

// Empties the list and fills it with the repository's branch names in git's order, or with
// "main" and "master" when git fails. 1 when git succeeded, 0 otherwise. Shows nothing.
int ListBranches(const std::string& folder, void* ownerWindow, std::vector<std::string>& names);
// ListBranches in two halves, for a caller that runs git itself: the call (with no owner
// window), and the names it gave.
GitCall BranchListCall(const std::string& folder);
int BranchesFrom(const GitCall& finished, std::vector<std::string>& names);

}  // namespace ferrovane
