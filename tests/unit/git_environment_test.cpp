#include "git/git_environment.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

using Entries = std::vector<std::string>;

TEST(GitEnvironment, SetsGitsOwnOverWhatWasInheritedAndSortsAsWindowsDoes) {
  EXPECT_EQ(GitEnvironment({"Path=C:\\bin", "=C:=C:\\work", "git_terminal_prompt=1", "TEMP=C:\\t", "_X=1", "A=="}),
            (Entries{"=C:=C:\\work", "A==", "GIT_TERMINAL_PROMPT=0", "Path=C:\\bin", "TEMP=C:\\t", "_X=1"}));
  EXPECT_EQ(GitEnvironment({}), Entries{"GIT_TERMINAL_PROMPT=0"});
}

}  // namespace
}  // namespace ferrovane
