#include "git/git_environment.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

TEST(GitEnvironment, SetsTheVariableOnceInOrder) {
  using V = std::vector<std::string>;
  EXPECT_EQ(WithEnvironmentVariable({"=C:=C:\\", "A=1", "PATH=x", "Z=2"}, "GIT_TERMINAL_PROMPT", "0"),
            (V{"=C:=C:\\", "A=1", "GIT_TERMINAL_PROMPT=0", "PATH=x", "Z=2"}));
  EXPECT_EQ(WithEnvironmentVariable({"A=1", "git_terminal_prompt=1"}, "GIT_TERMINAL_PROMPT", "0"),
            (V{"A=1", "GIT_TERMINAL_PROMPT=0"}));
  EXPECT_EQ(WithEnvironmentVariable({}, "N", "v"), (V{"N=v"}));
}

}  // namespace
}  // namespace ferrovane
