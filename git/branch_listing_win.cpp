#include "git/branch_listing.h"

#include "git/git_runner.h"

namespace ferrovane {

int ListBranches(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  GitCall call;
  call.Args = kBranchListArgs;
  call.WorkDir = folder;
  if (RunGit(call) != 0) {
    names = {"main", "master"};
    return 0;
  }
  names = BranchNamesFrom(call.Output);
  return 1;
}

}  // namespace ferrovane
