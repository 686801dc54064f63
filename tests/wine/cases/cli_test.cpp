// The operation switches end to end, as the IDE's tool buttons use them: the real Ferrovane.exe,
// real git, real message boxes. Each operation runs in the folder given, beside the check of git:
// --status is one git run, --commit two; --push and --pull look up the branch the repository is
// on first (two runs, four for --commit --push) unless --branch names one; --init asks for the
// top level first.
#include <gtest/gtest.h>

#include "tests/wine/cases/git_calls.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using Args = std::vector<std::string>;

// Goes after "Échec: \n" in the error box of an operation whose git can't be started. It is
// compared whole, so the full stop at its end and the absence of a line end both count.
constexpr char kLaunchFailure[] = "Impossible de lancer 'C:\\Program Files\\Git\\cmd\\git.exe'.";

// The caller's environment changes are put after the Unset of PB_TOOL_Project, so a test's own Set
// of it comes later and wins. Without the Unset, a value inherited from the environment the tests
// run in could pick the folder for a run that has no --repo.
RunResult Ferrovane(const Args& args, const std::string& workDir = {}, std::vector<EnvChange> env = {},
                    const std::string& program = {}) {
  LaunchOptions options;
  options.tail = FerrovaneTail(args);
  options.workDir = workDir;
  options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));  // unless the test sets it
  options.env.insert(options.env.end(), env.begin(), env.end());
  options.program = program;
  return RunFerrovane(options);
}

// Filled by position in brace lists, so the order of the fields matters. The last one may be left
// out, and the text is then compared whole.
struct Box {
  std::string title;
  std::string text;
  IconKind icon;
  bool textBegins = false;  // the text begins with `text` (git's report names commits)
};

// A push's success box: "OK:\n", then git's report of what it pushed.
const Box kPushReported{"Git push", "OK:\nTo ", IconKind::Information, true};
// With -q, git says nothing and exits with a failure when HEAD is detached, so the caller learns
// that there is no current branch without an error text to show.
const Args kCurrentBranch{"--no-pager", "symbolic-ref", "-q", "HEAD"};
// Begins with two line ends: git's error keeps its own line and a blank line separates it from
// this explanation. The tests append it to the text of git's "not a git repository" error.
constexpr char kNotARepositoryCause[] =
    "\n\nCe dossier n’est pas un dépôt git : « Init repo » (ou l’outil « Git - Init ») en crée un.";

// rfind with position 0 tries a match at the start alone: it gives 0 when the text begins with the
// expected one and npos otherwise, without a search through the rest.
void ExpectBox(const MessageBoxRecord& seen, const Box& expected) {
  EXPECT_EQ(seen.title, expected.title) << seen;
  if (expected.textBegins) {
    EXPECT_EQ(seen.text.rfind(expected.text, 0), 0u) << seen;
  } else {
    EXPECT_EQ(seen.text, expected.text) << seen;
  }
  EXPECT_EQ(seen.icon, expected.icon) << seen;
  // The vectors are compared whole, so a box with a second button beside OK fails too.
  EXPECT_EQ(seen.buttons, std::vector<int>{IDOK}) << seen;
}

// The size is asserted before the loop, which then can't index past the boxes seen. A failed
// ASSERT leaves this helper only, and the test that called it goes on.
void ExpectBoxes(const RunResult& r, const std::vector<Box>& expected) {
  ASSERT_EQ(r.boxes.size(), expected.size()) << r;
  for (size_t i = 0; i < expected.size(); ++i) ExpectBox(r.boxes[i], expected[i]);
}

// gtest makes a new fixture for each test, so settings_ is there before SetUp runs and the record
// of git calls starts empty. Tests that start the program several times clear the record again
// before the runs whose calls they count.
class Cli : public ::testing::Test {
 protected:
  void SetUp() override { ClearGitCalls(); }
  StoredSettings settings_;  // no settings file unless a test writes one
};

// First a clean tree, then one with changes. The calls are read after the first run, before the
// second can add to them.
TEST_F(Cli, StatusPrintsThePorcelainLinesThenCrLf) {
  RepoWithRemote repo(false);
  RunResult r = Ferrovane({"--status", "--repo", repo.Work()});
  EXPECT_EQ(r.exitCode, 0u);
  EXPECT_EQ(r.out, "\r\n") << "a clean tree prints the line end alone";
  EXPECT_TRUE(r.boxes.empty()) << r;
  const auto calls = OperationCalls();
  ASSERT_EQ(calls.size(), 1u);
  // core.quotePath=false keeps letters such as é as they are; by default git writes their bytes as
  // octal escapes in quotes.
  EXPECT_EQ(calls[0].args, (Args{"-c", "core.quotePath=false", "status", "--porcelain"}));
  EXPECT_TRUE(SamePath(calls[0].folder, repo.Work())) << calls[0];

  // Names as written; one with a blank stays quoted as git quotes it, its letters as written too.
  repo.Write("new é.txt", "x");
  repo.Write("données.pb", "x");
  repo.Write("readme.txt", "changed\n");
  // The switch in capitals must work like the one in small letters. Git's own lines end in LF and
  // the program adds one CR LF after the last, hence "\n\r\n" at the end of the expected output.
  r = Ferrovane({"--STATUS", "--repo", repo.Work()});
  EXPECT_EQ(r.out, " M readme.txt\n?? données.pb\n?? \"new é.txt\"\n\r\n");
  EXPECT_TRUE(r.boxes.empty()) << r;
}

// The error shows in the box alone: the exit code stays 0 and not even the closing line end is
// printed, unlike for a clean tree. Git looks through the parent folders too, so the temporary
// folder must not lie inside a repository.
TEST_F(Cli, StatusOutsideARepositoryShowsTheErrorAndPrintsNothing) {
  TempDir plain;
  const RunResult r = Ferrovane({"--status", "--repo", plain.Path()});
  EXPECT_EQ(r.exitCode, 0u);
  EXPECT_EQ(r.out, "");
  ExpectBoxes(r, {{"Git status",
                   std::string("Échec: \nfatal: not a git repository (or any of the parent directories): .git") +
                       kNotARepositoryCause,
                   IconKind::Error}});
}

// The repository is made before git is taken away, since making it needs git. Two boxes are
// expected in this order: the warning at the start, then the failure of the status itself, which
// is tried all the same.
TEST_F(Cli, WithoutGitTheWarningComesFirstAndTheModeStillRuns) {
  RepoWithRemote repo(false);
  NoGit noGit;
  const RunResult r = Ferrovane({"--status", "--repo", repo.Work()});
  EXPECT_EQ(r.exitCode, 0u);
  EXPECT_EQ(r.out, "");
  ExpectBoxes(r, {{"Ferrovane",
                   "Git n'est pas détecté à l'emplacement prévu : C:\\Program Files\\Git\\cmd\\git.exe\n\n"
                   "Installez Git for Windows, puis relancez Ferrovane.",
                   IconKind::Warning},
                  {"Git status", std::string("Échec: \n") + kLaunchFailure, IconKind::Error}});
}

// The text names the folder and is the program's own, not an error of git. With --commit and
// --push together a single box titled "Git add" is expected: the add is the first step to report,
// and its failure ends the rest.
TEST_F(Cli, AMissingFolderIsSaidSoForEveryOperation) {
  TempDir dir;
  const std::string missing = dir / "absent";
  struct Case {
    Args args;
    const char* title;
  } cases[] = {
      {{"--init"}, "Git init"}, {{"--commit", "m", "--push"}, "Git add"}, {{"--push"}, "Git push"}, {{"--pull"}, "Git pull"}};
  // Taken by reference and not const, because the folder is appended to the arguments of the case
  // itself.
  for (auto& c : cases) {
    c.args.push_back("--repo");
    c.args.push_back(missing);
    const RunResult r = Ferrovane(c.args);
    ExpectBoxes(r, {{c.title, "Échec: \nLe dossier « " + missing + " » n’existe pas.", IconKind::Error}});
  }
}

// Init asks git for the top level first; in a folder that a repository holds already (a
// subfolder, or its top level) it runs nothing more and says so.
TEST_F(Cli, InitInAFolderThatARepositoryHoldsRunsNothing) {
  // The first run makes the repository that the later ones must find. In the fresh folder the
  // lookup of the top level finds nothing, so init follows: two calls.
  TempDir dir;
  const std::string fresh = dir / "fresh";
  CreateFolder(fresh);
  RunResult r = Ferrovane({"--init", "--repo", fresh});
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git init");
  EXPECT_EQ(r.boxes[0].icon, IconKind::Information);
  EXPECT_EQ(r.boxes[0].text.rfind("Répertoire initialisé comme dépôt Git.\nInitialized empty Git repository in ", 0), 0u)
      << r.boxes[0];
  EXPECT_TRUE(IsDirectory(JoinPath(fresh, ".git")));
  auto calls = OperationCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args, (Args{"rev-parse", "--show-toplevel"}));
  EXPECT_EQ(calls[1].args, (Args{"init", "-b", "main"})) << "the stored branch";
  EXPECT_TRUE(SamePath(calls[1].folder, fresh)) << calls[1];

  // Git ends the path with a line end, which pop_back removes. The path keeps the form in which
  // git prints it, as the box must show it in that form.
  std::string top = MustGit(fresh, {"rev-parse", "--show-toplevel"});
  top.pop_back();
  const std::string sub = JoinPath(fresh, "sub");
  CreateFolder(sub);
  for (const std::string& folder : {sub, fresh}) {
    SCOPED_TRACE(folder);
    ClearGitCalls();
    r = Ferrovane({"--init", "--repo", folder});
    ExpectBoxes(r, {{"Git init", "Ce dossier est déjà dans un dépôt git : " + top + ".", IconKind::Information}});
    calls = OperationCalls();
    ASSERT_EQ(calls.size(), 1u) << "nothing run but the lookup";
    EXPECT_EQ(calls[0].args, (Args{"rev-parse", "--show-toplevel"}));
    EXPECT_TRUE(SamePath(calls[0].folder, folder)) << calls[0];
  }
  // Git would accept an init inside another repository and make a nested one, so the absence of
  // .git in the subfolder shows that none was run.
  EXPECT_FALSE(IsDirectory(JoinPath(sub, ".git")));
}

// The message has a leading blank, an accented letter and a backslash at its end, which would
// escape the closing quote of a badly quoted argument. It must arrive unchanged in the remote's
// log.
TEST_F(Cli, CommitWithPushShowsTheCommitThenThePush) {
  RepoWithRemote repo;
  repo.Write("a.txt", "a\n");
  const RunResult r = Ferrovane({"--commit", " café au lait \\", "--push", "--repo", repo.Work()});
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git commit");
  EXPECT_EQ(r.boxes[0].icon, IconKind::Information);
  EXPECT_EQ(r.boxes[0].text.rfind("OK:\n[main ", 0), 0u) << r.boxes[0];
  ExpectBox(r.boxes[1], kPushReported);

  const auto calls = OperationCalls();
  ASSERT_EQ(calls.size(), 5u);
  // The order matters. The branch is looked up before anything changes, then ls-files -u lists
  // unmerged files over the whole tree (":/" is its top), and add, commit and push follow. The
  // commit reads its message from standard input ("-F -"), so the message isn't among these
  // arguments.
  EXPECT_EQ(calls[0].args, kCurrentBranch);
  EXPECT_EQ(calls[1].args, (Args{"-c", "core.quotePath=false", "ls-files", "-u", "--", ":/"}));
  EXPECT_EQ(calls[2].args, (Args{"-c", "core.quotePath=false", "add", "-A"}));
  EXPECT_EQ(calls[3].args, (Args{"-c", "core.quotePath=false", "commit", "-F", "-"}));
  EXPECT_EQ(calls[4].args, (Args{"push", "origin", "main"}));
  for (const GitCall& c : calls) EXPECT_TRUE(SamePath(c.folder, repo.Work())) << c;
  EXPECT_EQ(repo.RemoteLog(), (std::vector<std::string>{" café au lait \\", "first"}));
}

TEST_F(Cli, CommitWithoutMessageIsUpdateAndNothingToCommitStillPushes) {
  RepoWithRemote repo;
  repo.Write("b.txt", "b\n");
  // --commit stands last, so no argument after it can be taken for the message, and "update" is
  // used. The log prints the message with its line end and adds one more, hence the two in the
  // expected text.
  RunResult r = Ferrovane({"--repo", repo.Work(), "--commit"});
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(OperationCalls().back().args, (Args{"-c", "core.quotePath=false", "commit", "-F", "-"}));
  EXPECT_EQ(MustGit(repo.Work(), {"log", "-1", "--format=%B"}), "update\n\n");

  ClearGitCalls();
  // The tree is clean, so git's commit fails. That gives a warning rather than an error, and the
  // push still runs: it carries the "update" commit, which the first run left unpushed.
  r = Ferrovane({"--commit", "again", "--push", "--repo", repo.Work()});
  ExpectBoxes(r, {{"Git commit", "Échec ou rien à valider: \n\nOn branch main\nnothing to commit, working tree clean",
                   IconKind::Warning},
                  kPushReported});
  EXPECT_EQ(repo.RemoteLog(), (std::vector<std::string>{"update", "first"}));
}

TEST_F(Cli, AFailedAddShowsItsBoxAlone) {
  TempDir plain;
  const RunResult r = Ferrovane({"--commit", "m", "--push", "--repo", plain.Path()});
  ExpectBoxes(r, {{"Git add",
                   std::string("Échec: \nfatal: not a git repository (or any of the parent directories): .git") +
                       kNotARepositoryCause,
                   IconKind::Error}});
  const auto calls = OperationCalls();
  // The lookup of the branch fails here too but doesn't end the operation; the run after it does,
  // and its error is the one shown.
  ASSERT_EQ(calls.size(), 2u) << "the branch's lookup, then no commit, no push";
  EXPECT_EQ(calls[0].args, kCurrentBranch);
}

TEST_F(Cli, PushAndPullUseStoredDefaultsUnlessTheCommandLineNamesOthers) {
  RepoWithRemote repo;
  // The blank in the folder's name checks that a remote given as a path reaches git as one
  // argument.
  MustGit(repo.Root(), {"init", "-q", "--bare", "-b", "main", "remote copy.git"});
  MustGit(repo.Work(), {"remote", "add", "amont", "../remote copy.git"});
  MustGit(repo.Work(), {"branch", "dev"});
  // The text starts with a UTF-8 byte order mark and a line end, so the section's line comes after
  // the mark and not on the same line.
  const std::string amontDev = "\xEF\xBB\xBF\r\n[git]\r\nremote = amont\r\nbranch = dev\r\n";
  // The stored branch is the one of a detached HEAD only; a repository on a branch pushes it.
  struct Case {
    std::optional<std::string> settings;
    bool detached;
    Args extra;
    Args pushed;
    bool lookedUp;
  } cases[] = {
      {std::nullopt, false, {}, {"push", "origin", "main"}, true},
      {amontDev, false, {}, {"push", "amont", "main"}, true},
      {amontDev, false, {"--remote", "", "--branch", "main"}, {"push", "amont", "main"}, false},
      {std::nullopt, false, {"--remote", "../remote copy.git"}, {"push", "../remote copy.git", "main"}, true},
      {amontDev, true, {}, {"push", "amont", "dev"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pushed.back() + (c.detached ? " from a detached HEAD" : ""));
    StoredSettings stored(c.settings);
    // Puts HEAD on main again or detaches it at the commit it is on. Done before the record is
    // cleared, so it can't count among the program's calls.
    MustGit(repo.Work(), {"checkout", "-q", c.detached ? "--detach" : "main"});
    ClearGitCalls();
    Args args{"--push", "--repo", repo.Work()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const RunResult r = Ferrovane(args);
    // The beginning is "OK:\n" without "To ": the third case pushes the same main to the same
    // remote as the second, and git then reports that everything is up to date. Those four
    // characters alone would pass, so the next check asks for more than 4.
    ExpectBoxes(r, {{"Git push", "OK:\n", IconKind::Information, true}});
    EXPECT_GT(r.boxes[0].text.size(), 4u) << "git's report";
    const auto calls = OperationCalls();
    ASSERT_EQ(calls.size(), c.lookedUp ? 2u : 1u) << r;
    if (c.lookedUp) {
      EXPECT_EQ(calls[0].args, kCurrentBranch);
      EXPECT_TRUE(SamePath(calls[0].folder, repo.Work())) << calls[0];
    }
    EXPECT_EQ(calls.back().args, c.pushed);
  }
  // Among the cases the last alone pushes dev, so its presence in this remote shows that the
  // stored branch was really sent.
  EXPECT_EQ(MustGit(repo.Root() + "\\remote copy.git", {"log", "--format=%s", "dev"}), "first\n");
}

TEST_F(Cli, PullBringsWhatAnotherClonePushed) {
  RepoWithRemote repo;
  // The remote needs main before it is cloned, or the clone would have no commit to build on.
  MustGit(repo.Work(), {"push", "-q", "origin", "main"});
  MustGit(repo.Root(), {"clone", "-q", "remote.git", "other"});
  const std::string other = repo.Root() + "\\other";
  WriteFileBytes(JoinPath(other, "theirs.txt"), "t\n");
  MustGit(other, {"add", "-A"});
  MustGit(other, {"commit", "-q", "-m", "theirs"});
  MustGit(other, {"push", "-q", "origin", "main"});

  const RunResult r = Ferrovane({"--pull", "--repo", repo.Work()});
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git pull");
  EXPECT_EQ(r.boxes[0].icon, IconKind::Information);
  // Git begins with "Updating" for a fast-forward: the work folder has no commit of its own since
  // the clone was made.
  EXPECT_EQ(r.boxes[0].text.rfind("OK:\nUpdating ", 0), 0u) << r.boxes[0];
  EXPECT_TRUE(PathExists(repo / "theirs.txt"));
  EXPECT_EQ(OperationCalls().back().args, (Args{"-c", "core.quotePath=false", "pull", "origin", "main"}));
}

TEST_F(Cli, APushRejectedByTheRemoteShowsGitsError) {
  RepoWithRemote repo;
  // The path leads to no repository, so git fails before it sends anything. Only the beginning of
  // its error is compared, as git adds advice after it.
  const RunResult r = Ferrovane({"--push", "--remote", "../nowhere.git", "--repo", repo.Work()});
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git push");
  EXPECT_EQ(r.boxes[0].icon, IconKind::Error);
  EXPECT_EQ(r.boxes[0].text.rfind("Échec: \nfatal: '../nowhere.git' does not appear to be a git repository", 0), 0u)
      << r.boxes[0];
}

// Where the folder comes from when --repo names none: the status runs there.
TEST_F(Cli, TheFolderComesFromTheProjectFileOrTheProgram) {
  RepoWithRemote repo(false);
  const std::string projectFolder = repo / "mon projet é";
  CreateFolder(projectFolder);
  // A program started from a folder of its own, so that the fallback to the program's folder can
  // be told apart from the repository.
  LoneProgram lone;
  // A project path gives its folder, and app.pbp itself isn't created here. A bare "app.pbp" has
  // no folder, so the program's is used, as without a project; --branch changes nothing in that.
  // --project wins over the variable. The cases check where git ran, not what it answered.
  struct Case {
    std::optional<std::string> project;
    Args args;
    std::string statusIn;
  } cases[] = {
      {JoinPath(projectFolder, "app.pbp"), {"--status"}, projectFolder + "\\"},
      {"app.pbp", {"--status"}, lone.Folder() + "\\"},
      {std::nullopt, {"--status"}, lone.Folder() + "\\"},
      {std::nullopt, {"--status", "--branch", "dev"}, lone.Folder() + "\\"},
      {JoinPath(projectFolder, "app.pbp"), {"--project", repo.Work() + "\\", "--status"}, repo.Work() + "\\"},
  };
  for (const auto& c : cases) {
    ClearGitCalls();
    std::vector<EnvChange> env;
    if (c.project) env.push_back(EnvChange::Set("PB_TOOL_Project", *c.project));
    const RunResult r = Ferrovane(c.args, {}, env, lone.Exe());
    const auto calls = OperationCalls();
    ASSERT_EQ(calls.size(), 1u) << r;
    EXPECT_EQ(calls[0].args, (Args{"-c", "core.quotePath=false", "status", "--porcelain"}));
    EXPECT_TRUE(SamePath(calls[0].folder, c.statusIn)) << calls[0] << " expected " << c.statusIn;
  }
}

// From a subfolder, git finds the repository itself: the operations run there, and what they
// give is what they give at the top level, byte for byte.
TEST_F(Cli, FromASubfolderTheOperationsRunThereAndGiveWhatTheTopLevelGives) {
  RepoWithRemote repo;
  const std::string sub = repo / "src";
  CreateFolder(sub);
  repo.Write("src/a.pb", "a\n");
  repo.Write("top é.txt", "t\n");
  repo.Write("readme.txt", "changed\n");
  const RunResult atTop = Ferrovane({"--status", "--repo", repo.Work()});
  ClearGitCalls();
  const RunResult fromSub = Ferrovane({"--status", "--repo", sub});
  // An untracked folder is one entry, "src/", not a line for the file in it. Paths in porcelain
  // output start from the top level even when git runs in a subfolder.
  EXPECT_EQ(fromSub.out, " M readme.txt\n?? src/\n?? \"top é.txt\"\n\r\n");
  EXPECT_EQ(fromSub.out, atTop.out) << "paths are the root's whatever the folder";
  auto calls = OperationCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(SamePath(calls[0].folder, sub)) << calls[0];

  ClearGitCalls();
  const RunResult r = Ferrovane({"--commit", "tout", "--push", "--repo", sub});
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[0].text.rfind("OK:\n[main ", 0), 0u) << r.boxes[0];
  // Compared whole, unlike kPushReported, so the line end after git's last line must be gone from
  // the box. The remote is still empty before this push, hence "[new branch]".
  ExpectBox(r.boxes[1], {"Git push", "OK:\nTo ../remote.git\n * [new branch]      main -> main", IconKind::Information});
  calls = OperationCalls();
  ASSERT_EQ(calls.size(), 5u) << "the branch, the look at the index, add, commit, push";
  for (const GitCall& c : calls) EXPECT_TRUE(SamePath(c.folder, sub)) << c;
  EXPECT_EQ(MustGit(repo.Work(), {"status", "--porcelain"}), "") << "add -A took the whole tree";
  EXPECT_EQ(repo.RemoteLog(), (std::vector<std::string>{"tout", "first"}));
}

}  // namespace
}  // namespace ferrovane::wine
