#include "git/git_commands.h"

#include <gtest/gtest.h>

#include "tests/support/ms_args.h"

namespace ferrovane {
namespace {

using Args = std::vector<std::string>;

TEST(GitCommands, RemoteAndBranchReachGitAsOneArgumentEach) {
  struct Case {
    const char* remote;
    const char* branch;
    Args args;
  } cases[] = {
      {"origin", "main", {"push", "origin", "main"}},
      {"", "", {"push"}},
      {"origin", "", {"push", "origin"}},
      {"my remote", "feature x", {"push", "my remote", "feature x"}},
      {"C:\\remotes\\bare.git\\", "main", {"push", "C:\\remotes\\bare.git\\", "main"}},
      {"o\"x", "--force", {"push", "o\"x", "--force"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(testing::SplitMsArguments(RemoteBranchArgs("push", c.remote, c.branch)), c.args) << c.remote;
  }
  EXPECT_EQ(RemoteBranchArgs("pull", "origin", "main"), "pull \"origin\" \"main\"");
}

TEST(GitCommands, CommitMessageIsOneArgument) {
  EXPECT_EQ(CommitArgs("fix"), "commit -m \"fix\"");
  EXPECT_EQ(testing::SplitMsArguments(CommitArgs(" say \"hi\" \\")), (Args{"commit", "-m", " say \"hi\" \\"}));
}

TEST(GitCommands, MessageTexts) {
  EXPECT_EQ(WithGitText(kOkPrefix, "done\n\n"), "OK:\ndone");
  EXPECT_EQ(WithGitText(kOkPrefix, ""), "OK:\n");
  EXPECT_EQ(WithGitText(kFailurePrefix, "fatal: x\n"), "Échec: \nfatal: x");
  EXPECT_EQ(WithGitText(kInitDonePrefix, ""), "Répertoire initialisé comme dépôt Git.\n");
  EXPECT_EQ(CommitFailureText("", "nothing to commit\n"), "Échec ou rien à valider: \n\nnothing to commit");
}

}  // namespace
}  // namespace ferrovane
