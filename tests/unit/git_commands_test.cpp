#include "git/git_commands.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "base/argument_splitting.h"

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
    // Splitting the built string again shows the words git receives. An empty or blank part is
    // left out instead of being passed as an empty argument, and a final backslash does not
    // swallow the closing quote.
    EXPECT_EQ(SplitArguments(RemoteBranchArgs("push", c.remote, c.branch)), c.args) << c.remote;
  }
  EXPECT_EQ(SplitArguments(RemoteBranchArgs("pull", "origin", "main")), (Args{"pull", "origin", "main"}));
}

TEST(GitCommands, ARemoteOrBranchThatReadsAsAnOptionIsRefused) {
  struct Case {
    const char* remote;
    const char* branch;
    // nullopt means that both names are accepted. Otherwise the text quotes the name after
    // trimming, so spaces in front cannot hide a leading dash.
    std::optional<std::string> text;
  } cases[] = {
      {"origin", "main", std::nullopt},
      {"", "", std::nullopt},
      {".\\-x", "a-b", std::nullopt},
      {"origin", "--force", "Échec: \nNom de branche invalide : --force"},
      {"origin", " --mirror ", "Échec: \nNom de branche invalide : --mirror"},
      {"--upload-pack=touch X", "main", "Échec: \nNom de remote invalide : --upload-pack=touch X"},
      {"  -o", "-b", "Échec: \nNom de remote invalide : -o"},  // the remote is named first
      {"origin", " :main ", "Échec: \nNom de branche invalide : :main"},  // would delete main
      {"origin", "+main", "Échec: \nNom de branche invalide : +main"},    // would force it
      {"ext::sh -c touch% x", "main", std::nullopt},  // git itself refuses the ext transport
  };
  for (const auto& c : cases) EXPECT_EQ(RefusedNameText(c.remote, c.branch), c.text) << c.remote << " " << c.branch;
}

// What the machine's git says of the name: exit code 0 of `git check-ref-format --branch`.
bool GitTakesAsBranch(const std::string& name) {
  // The child turns into git, or ends with _exit, which skips the exit handlers and buffered
  // output it shares with the test program.
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    // Both outputs are silenced, as only the exit code counts.
    dup2(null, 1);
    dup2(null, 2);
    execlp("git", "git", "check-ref-format", "--branch", name.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Without this check a missing git would look like a refusal, and every invalid name would seem
  // confirmed.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 127) << "git could not be run";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(GitCommands, ABranchIsABranchNameAsGitSeesIt) {
  struct Case {
    std::string name;
    bool valid;
  } cases[] = {
      {"main", true}, {"feature/x", true}, {"a-b_c.d", true}, {"v1.2", true}, {"dév/été", true},
      {"a@b", true}, {"a+b", true}, {"it's", true}, {"a,b=c", true}, {"(x)", true}, {"x/@", true},
      {":main", false}, {"main:other", false}, {"*", false}, {"ma*n", false}, {"a?b", false},
      {"a[b", false}, {"a\\b", false}, {"a~1", false}, {"a^", false}, {"a b", false}, {"a\tb", false},
      {"a\x01b", false}, {"a\x7f", false}, {"a..b", false}, {"a@{1}", false}, {"@{u}", false},
      {"-x", false}, {"--force", false}, {".hidden", false}, {"a/.b", false}, {"a.lock", false},
      {"a/b.lock/c", false}, {"a/", false}, {"a.", false}, {"a//b", false}, {"/a", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidBranchName(c.name), c.valid) << c.name;
    // The empty name is tested against IsValidBranchName alone.
    if (!c.name.empty()) {
      EXPECT_EQ(GitTakesAsBranch(c.name), c.valid) << "git differs on: " << c.name;
    }
  }
  // Refspec syntax that git accepts as a name: a forced update, and HEAD.
  for (const std::string name : {"+main", "@"}) {
    // Kept out of the table above, which demands the same answer from both sides: here
    // IsValidBranchName must be stricter than git.
    EXPECT_TRUE(GitTakesAsBranch(name)) << name;
    EXPECT_FALSE(IsValidBranchName(name)) << name;
  }
}

TEST(GitCommands, TheCommitReadsItsMessageOnStandardInput) {
  EXPECT_EQ(SplitArguments(kCommitArgs), (Args{"-c", "core.quotePath=false", "commit", "-F", "-"}));
}

TEST(GitCommands, ACommitsSuccessShowsItsReportThenWhatGitSaidOnStandardError) {
  EXPECT_EQ(CommitDoneText("[main 1234567] m\n 1 file changed\n", ""), "OK:\n[main 1234567] m\n 1 file changed");
  EXPECT_EQ(CommitDoneText("[main 1234567] m\n", "hook: tout va bien\n"), "OK:\n[main 1234567] m\nhook: tout va bien");
  EXPECT_EQ(CommitDoneText("", "hook\n"), "OK:\nhook");
  EXPECT_EQ(CommitDoneText("", ""), "OK:\n");
}

TEST(GitCommands, MessageTexts) {
  // All newlines at the end of git's text are dropped, while the one inside the prefix stays, as
  // the empty text below shows.
  EXPECT_EQ(WithGitText(kOkPrefix, "done\n\n"), "OK:\ndone");
  EXPECT_EQ(WithGitText(kOkPrefix, ""), "OK:\n");
  EXPECT_EQ(WithGitText(kFailurePrefix, "fatal: x\n"), "Échec: \nfatal: x");
  EXPECT_EQ(WithGitText(kInitDonePrefix, ""), "Répertoire initialisé comme dépôt Git.\n");
  // The first text is empty but its line remains, hence the blank line before git's words.
  EXPECT_EQ(CommitFailureText("", "nothing to commit\n"), "Échec ou rien à valider: \n\nnothing to commit");
}

}  // namespace
}  // namespace ferrovane
