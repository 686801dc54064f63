/*
 * Makes the branch listing's call and reads its result; ListBranches joins the two halves with
 * RunGit between them.
 */
#include "git/branch_listing.h"

#include "git/git_runner.h"

namespace ferrovane {

GitCall BranchListCall(const std::string& folder) { return GitCall(BranchListCommand(), folder); }

int BranchesFrom(const GitCall& finished, std::vector<std::string>& names) {
  if (finished.ExitCode != 0) {
    names = {"main", "master"};
    return 0;
  }
  names = BranchNamesFrom(finished.Output);
  return 1;
}

int ListBranches(const std::string& folder, void* ownerWindow, std::vector<std::string>& names) {
  names.clear();
  GitCall call = BranchListCall(folder);
  call.OwnerWindow = ownerWindow;
  RunGit(call);
  return BranchesFrom(call, names);
}

}  // namespace ferrovane
