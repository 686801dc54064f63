// The branches window: the local branches, a switch to one of them, a new branch, the deletion of
// a merged one.
#pragma once

#include <functional>
#include <string>

namespace ferrovane {

// Called after each change of branch (a switch, a new branch, a deletion, a stopped run), with
// the branch HEAD names then (empty on a detached HEAD).
using BranchesChanged = std::function<void(const std::string& current)>;

// Lists the branches of the repository that holds the folder and shows the window, owned by
// `owner` when one is given (the main window), until it is closed: 1 then. When the listing
// fails, its box and no window: 0.
int BranchesWindow(const std::string& folder, void* owner, const BranchesChanged& changed = {});

}  // namespace ferrovane
