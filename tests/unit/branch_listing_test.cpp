#include "git/branch_listing.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

using Lines = std::vector<std::string>;

TEST(BranchNames, FromGitOutput) {
  EXPECT_EQ(BranchNamesFrom(""), Lines{});
  EXPECT_EQ(BranchNamesFrom("main\ndev\n"), (Lines{"main", "dev"}));
  // Only the format's quotes go: a name is listed as git names it.
  EXPECT_EQ(BranchNamesFrom("'main'\n'it's'\n''--force'\n''\n"), (Lines{"main", "it's", "'--force"}));
  EXPECT_EQ(BranchNamesFrom("  a b  \n   \n\n\tt\t\n"), (Lines{"a b", "\tt\t"}));  // only spaces are trimmed
}

}  // namespace
}  // namespace ferrovane
