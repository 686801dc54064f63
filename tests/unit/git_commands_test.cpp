#include "git/git_commands.h"

#include <gtest/gtest.h>

#include <optional>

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
      {" origin ", "  main ", {"push", "origin", "main"}},  // a stray blank typed in a field
      {"   ", "\tdev", {"push", "\tdev"}},                 // only spaces are trimmed
  };
  for (const auto& c : cases) {
    EXPECT_EQ(testing::SplitMsArguments(RemoteBranchArgs("push", c.remote, c.branch)), c.args) << c.remote;
  }
  EXPECT_EQ(testing::SplitMsArguments(RemoteBranchArgs("pull", "origin", "main")), (Args{"pull", "origin", "main"}));
}

TEST(GitCommands, ARemoteOrBranchThatReadsAsAnOptionIsRefused) {
  struct Case {
    const char* remote;
    const char* branch;
    std::optional<std::string> text;
  } cases[] = {
      {"origin", "main", std::nullopt},
      {"", "", std::nullopt},
      {".\\-x", "a-b", std::nullopt},
      {"origin", "--force", "Échec: \nNom de branche invalide : --force"},
      {"origin", " --mirror ", "Échec: \nNom de branche invalide : --mirror"},
      {"--upload-pack=touch X", "main", "Échec: \nNom de remote invalide : --upload-pack=touch X"},
      {"  -o", "-b", "Échec: \nNom de remote invalide : -o"},  // the remote is named first
  };
  for (const auto& c : cases) EXPECT_EQ(RefusedNameText(c.remote, c.branch), c.text) << c.remote << " " << c.branch;
}

TEST(GitCommands, CommitMessageIsOneArgument) {
  EXPECT_EQ(testing::SplitMsArguments(CommitArgs("fix")), (Args{"commit", "-m", "fix"}));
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
