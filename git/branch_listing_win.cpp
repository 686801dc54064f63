/*
 * Runs git to list the local branches of a folder and falls back on two usual names when it fails;
 * the overloads that give names alone go through those that fill a BranchListing.
 */
#include "git/branch_listing.h"

#include "git/git_runner.h"

namespace ferrovane {

GitCall BranchListCall(const std::string& folder) { return GitCall(BranchListCommand(), folder); }

int BranchesFrom(const GitCall& finished, BranchListing& listing) {
  if (finished.ExitCode != 0) {
    // Tested before the output is read, so a failed run's text never becomes branches. A
    // successful run with no branches gives an empty list and 1, not these names.
    listing = {{"main", "master"}, {}};
    return 0;
  }
  listing = BranchListingFrom(finished.Output);
  return 1;
}

int BranchesFrom(const GitCall& finished, std::vector<std::string>& names) {
  BranchListing listing;
  const int result = BranchesFrom(finished, listing);
  names = std::move(listing.names);
  return result;
}

int ListBranches(const std::string& folder, void* ownerWindow, BranchListing& listing) {
  listing = {};
  GitCall call = BranchListCall(folder);
  call.OwnerWindow = ownerWindow;
  RunGit(call);
  return BranchesFrom(call, listing);
}

int ListBranches(const std::string& folder, void* ownerWindow, std::vector<std::string>& names) {
  BranchListing listing;
  const int result = ListBranches(folder, ownerWindow, listing);
  names = std::move(listing.names);
  return result;
}

}  // namespace ferrovane
