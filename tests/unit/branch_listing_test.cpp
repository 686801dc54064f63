#include "git/branch_listing.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

using Lines = std::vector<std::string>;

TEST(BranchNames, FromGitOutput) {
  EXPECT_EQ(BranchListingFrom("").names, Lines{});
  EXPECT_EQ(BranchListingFrom("main\ndev\n").names, (Lines{"main", "dev"}));
  // Only the format's quotes go: a name is listed as git names it.
  EXPECT_EQ(BranchListingFrom("'main'\n'it's'\n''--force'\n''\n").names, (Lines{"main", "it's", "'--force"}));
  EXPECT_EQ(BranchListingFrom("  a b  \n   \n\n\tt\t\n").names, (Lines{"a b", "\tt\t"}));  // only spaces are trimmed
}

TEST(BranchListing, MarksTheBranchHeadNames) {
  BranchListing listing = BranchListingFrom("' dev'\n'*essai'\n' main'\n");
  EXPECT_EQ(listing.names, (Lines{"dev", "essai", "main"}));
  EXPECT_EQ(listing.current, "essai");

  // A detached HEAD, or a branch without commits yet: no line is marked.
  listing = BranchListingFrom("' dev'\n' main'\n");
  EXPECT_EQ(listing.names, (Lines{"dev", "main"}));
  EXPECT_EQ(listing.current, "");
  EXPECT_EQ(BranchListingFrom("").current, "");

  // The mark stands before the name, inside the format's quotes; a quote of the name stays.
  listing = BranchListingFrom("' '--force'\n'*it's'\n'*'\n' '\n");
  EXPECT_EQ(listing.names, (Lines{"'--force", "it's"}));
  EXPECT_EQ(listing.current, "it's");
}

}  // namespace
}  // namespace ferrovane
