// The local branches of a repository, for the branch chooser, and the one HEAD names.
#pragma once

#include <string>
#include <vector>

#include "git/git_runner.h"

namespace ferrovane {

// The local branches alone: on a detached HEAD or during a rebase, "git branch" would also list
// "(HEAD detached at 1a2b3c4)", which is no branch to push or to store as the default. Each line
// begins with "*" for the branch HEAD names, with a blank for the others.
inline constexpr char kBranchListArgs[] = "for-each-ref --format='%(HEAD)%(refname:lstrip=2)' refs/heads/";

// The names in git's order, and the one HEAD names: empty when HEAD names none of them (a
// detached HEAD; a branch without commits yet, which is no ref to list).
struct BranchListing {
  std::vector<std::string> names;
  std::string current;
};

// git's output cut at line feeds, each piece without the blanks at its ends, without the single
// quotes of the format around it and without HEAD's mark; the pieces left empty are dropped. A
// quote inside a name stays: a branch is listed as git names it, so that picking it pushes that
// branch.
BranchListing BranchListingFrom(const std::string& output);

// Empties the listing and fills it with the repository's branches in git's order, or with
// "main" and "master" (and no current one) when git fails. 1 when git succeeded, 0 otherwise.
// Shows nothing.
int ListBranches(const std::string& folder, void* ownerWindow, BranchListing& listing);
int ListBranches(const std::string& folder, void* ownerWindow, std::vector<std::string>& names);
// ListBranches in two halves, for a caller that runs git itself: the call (with no owner
// window), and the branches it gave.
GitCall BranchListCall(const std::string& folder);
int BranchesFrom(const GitCall& finished, BranchListing& listing);
int BranchesFrom(const GitCall& finished, std::vector<std::string>& names);

}  // namespace ferrovane
