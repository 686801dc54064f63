/*
 * Checks how the current branch is read from HEAD and when the stored branch is used in its place.
 * The tests build finished git calls by hand, so no repository is needed.
 */
#include "git/current_branch.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

// Makes a call as if git had run: the real lookup command with the given exit code and output.
GitCall Finished(int64_t exitCode, const std::string& output) {
  GitCall call(CurrentBranchCommand("Git push"));
  call.ExitCode = exitCode;
  call.Output = output;
  return call;
}

TEST(CurrentBranch, TheLookupReadsHeadAloneUnderItsOperationsTitle) {
  const GitCommand command = CurrentBranchCommand("Git pull");
  // With -q a detached HEAD ends in exit code 1 without an error message, which the table below
  // treats as no current branch.
  EXPECT_EQ(command.Args, "--no-pager symbolic-ref -q HEAD");
  EXPECT_EQ(command.Verb, "symbolic-ref");
  EXPECT_EQ(command.Title, "Git pull");
  EXPECT_FALSE(command.StopMayRemoveIndexLock);
}

TEST(CurrentBranch, IsTheBranchHeadNamesElseTheStoredOne) {
  // A name is taken only from exit code 0 and a refs/heads/ ref whose rest is a valid branch name;
  // a slash within it stays, as in feature/été.
  const struct {
    int64_t exitCode;
    const char* output;
    std::optional<std::string> current;
  } cases[] = {
      {0, "refs/heads/essai\n", "essai"},
      {0, "refs/heads/feature/été\r\n", "feature/été"},
      {0, "refs/heads/master", "master"},
      {1, "", std::nullopt},                            // a detached HEAD
      {128, "", std::nullopt},                          // no repository
      {-1, "", std::nullopt},                           // git not started
      {0, "refs/remotes/origin/main\n", std::nullopt},  // not a branch of ours
      {0, "refs/heads/\n", std::nullopt},
      {0, "refs/heads/-x\n", std::nullopt},  // no branch name git would take as one
      {0, "refs/heads/a..b\n", std::nullopt},
      {0, "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    const GitCall call = Finished(c.exitCode, c.output);
    EXPECT_EQ(CurrentBranchFrom(call), c.current);
    // Both functions are held to the same table: wherever the lookup yields nothing, the stored
    // name must come back.
    EXPECT_EQ(BranchToUse(call, "stocké"), c.current.value_or("stocké"));
  }
  GitCall stopped = Finished(0, "refs/heads/essai\n");
  // A cancelled call yields no branch even with exit code 0 and a complete name in its output.
  stopped.Cancelled = true;
  EXPECT_EQ(CurrentBranchFrom(stopped), std::nullopt);
}

}  // namespace
}  // namespace ferrovane
