// What each git run is, as its command says it: the runner shows, stops and cleans up by this.
#include <gtest/gtest.h>

#include "git/branch_listing.h"
#include "git/git_commands.h"
#include "git/git_progress.h"

namespace ferrovane {
namespace {

TEST(GitCommandDescriptor, EachRunSaysItsTextVerbTitleIndexAndStop) {
  const char* none = "";
  const struct {
    GitCommand command;
    const char* args;
    const char* verb;
    const char* title;
    bool stopMayRemoveIndexLock;
    const char* stopped;
    const char* stoppedAfterCommit;
  } cases[] = {
      {InitCommand("main"), "init -b \"main\"", "init", "Git init", false, "Opération annulée.", none},
      {InitCommand("a b"), "init", "init", "Git init", false, "Opération annulée.", none},
      {StatusCommand(), "-c core.quotePath=false status --porcelain", "status", "Git status", true,
       "Opération annulée.", none},
      {AddAllCommand(), "-c core.quotePath=false add -A", "add", "Git add", true, "Opération annulée.", none},
      {CommitCommand("a \"b\""), "-c core.quotePath=false commit -F -", "commit", "Git commit", true, "Opération annulée.",
       "Opération annulée après l’enregistrement du commit : le commit est fait, la suite n’a pas été faite."},
      {PushCommand(" origin ", "main"), "push \"origin\" \"main\"", "push", "Git push", false,
       "Opération annulée. Le dépôt distant a pu recevoir le push avant l’arrêt.", none},
      {PushCommand("o", "main", Tracking::Set), "push -u \"o\" \"main\"", "push", "Git push", false,
       "Opération annulée. Le dépôt distant a pu recevoir le push avant l’arrêt.", none},
      {PullCommand("", ""), "-c core.quotePath=false pull", "pull", "Git pull", true,
       "Opération annulée. Une partie des changements a pu être reçue ou appliquée avant l’arrêt.", none},
      {TopLevelCommand(), "rev-parse --show-toplevel", "rev-parse", "Ferrovane", false, "Opération annulée.", none},
      {VersionCommand(), "--version", "--version", "Ferrovane", false, "Opération annulée.", none},
      // The window's opening lists the branches beside its status.
      {BranchListCommand(), kBranchListArgs, "for-each-ref", "Git status", false, "Opération annulée.", none},
      {TrustRepositoryCommand("D:/x"), "config --global --add safe.directory \"D:/x\"", "config", "Ferrovane", false,
       "Opération annulée.", none},
      {StoppedRunPathsCommand(), "rev-parse --git-path index.lock --git-path logs/HEAD", "rev-parse", "Ferrovane",
       false, "Opération annulée.", none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(c.command.Args, c.args);
    EXPECT_EQ(c.command.Verb, c.verb);
    EXPECT_EQ(c.command.Title, c.title);
    EXPECT_EQ(c.command.StopMayRemoveIndexLock, c.stopMayRemoveIndexLock);
    EXPECT_EQ(c.command.StoppedText, c.stopped);
    EXPECT_EQ(c.command.StoppedAfterCommitText, c.stoppedAfterCommit);
  }
  // The titles are those of the operations' boxes.
  EXPECT_EQ(PushCommand("", "").Title, kPushTitle);
  EXPECT_EQ(CommitCommand("x").Title, kCommitTitle);
  // The message goes on git's standard input, as it is; no other run reads any.
  EXPECT_EQ(CommitCommand(" -n \"a\"\n\n# b\\").Input, std::optional<std::string>(" -n \"a\"\n\n# b\\"));
  for (const GitCommand& other : {AddAllCommand(), StatusCommand(), PushCommand("o", "b"), PullCommand("o", "b")})
    EXPECT_FALSE(other.Input) << other.Args;
  EXPECT_EQ(GitRunProgressText(PushCommand("", "").Verb, 3), "git push en cours… 3 s");
  EXPECT_EQ(GitRunProgressText(VersionCommand().Verb, 1), "git --version en cours… 1 s");
}

// A command made from its argument text alone belongs to no operation and never removes a lock.
TEST(GitCommandDescriptor, ACommandOfArgumentsAloneIsNoOperations) {
  GitCommand command;
  command.Args = "push origin main";
  EXPECT_EQ(command.Verb, "");
  EXPECT_EQ(command.Title, "Ferrovane");
  EXPECT_FALSE(command.StopMayRemoveIndexLock);
  EXPECT_EQ(command.StoppedText, "Opération annulée.");
  EXPECT_EQ(command.StoppedAfterCommitText, "");
  EXPECT_EQ(GitRunProgressText(command.Verb, 2), "git en cours… 2 s");
}

// Git prints the lock's path on the first line and the log's on the second. A relative path is put
// after the work folder with a backslash, unless the folder already ends in one, and git's forward
// slashes are kept: C:/Work/App/src and ../.git/index.lock give
// C:/Work/App/src\\../.git/index.lock. A path that begins with a drive or with two slashes of
// either kind is already whole and stays as it is.
TEST(GitCommandDescriptor, TheStoppedRunsPathsAreTakenInItsFolderWhenGitGivesThemRelative) {
  const struct {
    const char* output;
    // An empty folder stands for the current one: nothing is put before the path, not even a
    // separator.
    const char* workDir;
    const char* lock;
    const char* log;
  } cases[] = {
      {".git/index.lock\n.git/logs/HEAD\n", "C:\\Work\\App", "C:\\Work\\App\\.git/index.lock",
       "C:\\Work\\App\\.git/logs/HEAD"},
      {".git/index.lock\r\n.git/logs/HEAD\r\n", "C:\\Work\\App\\", "C:\\Work\\App\\.git/index.lock",
       "C:\\Work\\App\\.git/logs/HEAD"},
      // From a subfolder.
      {"../.git/index.lock\n../.git/logs/HEAD\n", "C:/Work/App/src", "C:/Work/App/src\\../.git/index.lock",
       "C:/Work/App/src\\../.git/logs/HEAD"},
      // A worktree, a submodule: git gives the whole path.
      {"C:/Work/App/.git/worktrees/wt/index.lock\nC:/Work/App/.git/worktrees/wt/logs/HEAD\n", "C:\\Work\\wt",
       "C:/Work/App/.git/worktrees/wt/index.lock", "C:/Work/App/.git/worktrees/wt/logs/HEAD"},
      {"//serveur/partage/.git/index.lock\n\\\\s\\p\\logs\\HEAD\n", "X:\\", "//serveur/partage/.git/index.lock",
       "\\\\s\\p\\logs\\HEAD"},
      // The current folder.
      {".git/index.lock\n.git/logs/HEAD\n", "", ".git/index.lock", ".git/logs/HEAD"},
      // One line, or none.
      {".git/index.lock", "C:\\A", "C:\\A\\.git/index.lock", ""},
      {"", "C:\\A", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    // A line that git did not print gives an empty path, not the bare work folder. With one line
    // only the lock is known; with no output neither is.
    const StoppedRunPaths paths = StoppedRunPathsFrom(c.output, c.workDir);
    EXPECT_EQ(paths.IndexLock, c.lock);
    EXPECT_EQ(paths.HeadLog, c.log);
  }
}

}  // namespace
}  // namespace ferrovane
