// Push and pull name the branch the repository is on: the real Ferrovane.exe, real git, real
// repositories and a bare remote. --branch wins; a detached HEAD takes the stored branch; the
// branch is looked up by one git run before the push or the pull. A pull that git refuses for
// want of a pull mode asks whether to merge.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/wine/cases/git_calls.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using Args = std::vector<std::string>;
using Lines = std::vector<std::string>;

const Args kCurrentBranch{"--no-pager", "symbolic-ref", "-q", "HEAD"};

RunResult Ferrovane(const Args& args, BoxAnswerer answer = {}, std::vector<EnvChange> env = {}) {
  LaunchOptions options;
  options.tail = FerrovaneTail(args);
  options.env = std::move(env);
  options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
  options.answer = std::move(answer);
  return RunFerrovane(options);
}

std::vector<Args> ArgsOf(const std::vector<GitCall>& calls) {
  std::vector<Args> args;
  for (const GitCall& c : calls) args.push_back(c.args);
  return args;
}

void Commit(const std::string& work, const std::string& file, const std::string& subject) {
  WriteFileBytes(JoinPath(work, file), subject + "\n");
  MustGit(work, {"add", file});
  MustGit(work, {"commit", "-q", "-m", subject});
}

Lines Log(const std::string& repo, const std::string& branch = "HEAD") {
  const GitResult r = Git(repo, {"log", "--format=%s", branch});
  Lines subjects;
  for (size_t at = 0; r.exitCode == 0 && at < r.out.size();) {
    const size_t lf = r.out.find('\n', at);
    subjects.push_back(r.out.substr(at, lf - at));
    at = lf == std::string::npos ? r.out.size() : lf + 1;
  }
  return subjects;
}

class CurrentBranch : public ::testing::Test {
 protected:
  void SetUp() override { ClearGitCalls(); }
  StoredSettings settings_;  // no settings file: the stored branch is main
};

TEST_F(CurrentBranch, APushTakesTheBranchTheRepositoryIsOnAndAPullMergesItsRemoteCopy) {
  RepoWithRemote repo;
  MustGit(repo.Work(), {"checkout", "-q", "-b", "essai"});
  Commit(repo.Work(), "essai.txt", "sur essai");

  RunResult r = Ferrovane({"--push", "--repo", repo.Work()});
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git push");
  EXPECT_EQ(r.boxes[0].text, "OK:\nTo ../remote.git\n * [new branch]      essai -> essai") << r.boxes[0];
  auto calls = OperationCalls();
  EXPECT_EQ(ArgsOf(calls), (std::vector<Args>{kCurrentBranch, {"push", "origin", "essai"}}));
  for (const GitCall& c : calls) EXPECT_TRUE(SamePath(c.folder, repo.Work())) << c;
  EXPECT_EQ(repo.RemoteLog("essai"), (Lines{"sur essai", "first"}));
  EXPECT_TRUE(repo.RemoteLog("main").empty()) << "the stored main is not pushed";

  // Another clone adds a commit to each branch; the pull takes essai's alone.
  MustGit(repo.Root(), {"clone", "-q", "-b", "essai", "remote.git", "other"});
  const std::string other = repo.Root() + "\\other";
  Commit(other, "leur-essai.txt", "leur essai");
  MustGit(other, {"push", "-q", "origin", "essai"});
  MustGit(other, {"checkout", "-q", "-b", "main"});
  Commit(other, "leur-main.txt", "leur main");
  MustGit(other, {"push", "-q", "origin", "main"});

  ClearGitCalls();
  r = Ferrovane({"--pull", "--repo", repo.Work()});
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git pull");
  EXPECT_EQ(r.boxes[0].icon, IconKind::Information) << r.boxes[0];
  EXPECT_EQ(r.boxes[0].text.rfind("OK:\nUpdating ", 0), 0u) << r.boxes[0];
  EXPECT_EQ(ArgsOf(OperationCalls()),
            (std::vector<Args>{kCurrentBranch, {"-c", "core.quotePath=false", "pull", "origin", "essai"}}));
  EXPECT_EQ(Log(repo.Work()), (Lines{"leur essai", "sur essai", "first"}));
  EXPECT_FALSE(PathExists(repo / "leur-main.txt")) << "main is not merged into essai";
}

// --branch wins; otherwise HEAD's branch, whatever its name, also one without commits yet;
// otherwise (a detached HEAD) the stored branch.
TEST_F(CurrentBranch, TheBranchIsTheCommandLinesElseHeadsElseTheStoredOne) {
  struct Case {
    const char* what;
    Args setUp;  // git's arguments in the work repository
    Args extra;
    Args pushed;
    bool lookedUp;
    bool pushes;  // false: git refuses, there is nothing on that branch to push
  } cases[] = {
      {"a repository on master", {"branch", "-m", "master"}, {}, {"push", "origin", "master"}, true, true},
      {"a branch without commits", {"checkout", "-q", "--orphan", "neuve"}, {}, {"push", "origin", "neuve"}, true,
       false},
      {"--branch", {"checkout", "-q", "-b", "essai"}, {"--branch", "main"}, {"push", "origin", "main"}, false, true},
      {"a detached HEAD", {"checkout", "-q", "--detach"}, {}, {"push", "origin", "dev"}, true, true},
  };
  StoredSettings stored("\xEF\xBB\xBF\r\n[git]\r\nremote = origin\r\nbranch = dev\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RepoWithRemote repo;
    MustGit(repo.Work(), {"branch", "dev"});
    MustGit(repo.Work(), c.setUp);
    ClearGitCalls();
    Args args{"--push", "--repo", repo.Work()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const RunResult r = Ferrovane(args);
    ASSERT_EQ(r.boxes.size(), 1u) << r;
    EXPECT_EQ(r.boxes[0].title, "Git push");
    EXPECT_EQ(r.boxes[0].icon, c.pushes ? IconKind::Information : IconKind::Error) << r.boxes[0];
    std::vector<Args> expected{c.pushed};
    if (c.lookedUp) expected.insert(expected.begin(), kCurrentBranch);
    EXPECT_EQ(ArgsOf(OperationCalls()), expected);
    if (c.pushes) {
      EXPECT_EQ(repo.RemoteLog(c.pushed.back()), Lines{"first"});
    } else {
      EXPECT_NE(r.boxes[0].text.find("La branche « neuve » n’existe pas ici"), std::string::npos) << r.boxes[0];
    }
  }
}

// The push after a commit takes the branch the repository is on too.
TEST_F(CurrentBranch, ACommitWithPushPushesTheBranchTheRepositoryIsOn) {
  RepoWithRemote repo;
  MustGit(repo.Work(), {"checkout", "-q", "-b", "essai"});
  repo.Write("a.txt", "a\n");
  const RunResult r = Ferrovane({"--commit", "sur essai", "--push", "--repo", repo.Work()});
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[0].text.rfind("OK:\n[essai ", 0), 0u) << r.boxes[0];
  EXPECT_EQ(r.boxes[1].text, "OK:\nTo ../remote.git\n * [new branch]      essai -> essai") << r.boxes[1];
  const auto calls = OperationCalls();
  ASSERT_EQ(calls.size(), 5u) << "the branch, the look at the index, add, commit, push";
  EXPECT_EQ(calls.front().args, kCurrentBranch);
  EXPECT_EQ(calls.back().args, (Args{"push", "origin", "essai"}));
  EXPECT_EQ(repo.RemoteLog("essai"), (Lines{"sur essai", "first"}));
}

// The lookup is the operation's first run: a repository that git refuses as another user's is
// asked about there, under the title of the operation's first box, and Non ends it with git's
// refusal before anything is added, committed or pushed.
TEST_F(CurrentBranch, ARepositoryGitRefusesIsAskedAboutAtTheLookup) {
  RepoWithRemote repo;
  repo.Write("a.txt", "a\n");
  // The session's git trusts every folder ("*"): trusting none while the test runs, it sees
  // another owner everywhere (GIT_TEST_ASSUME_DIFFERENT_OWNER).
  MustGit(repo.Work(), {"config", "--global", "--unset-all", "safe.directory"});
  struct TrustAllAgain {
    std::string work;
    ~TrustAllAgain() { Git(work, {"config", "--global", "--add", "safe.directory", "*"}); }
  } trustAllAgain{repo.Work()};
  const RunResult r = Ferrovane(
      {"--commit", "jamais", "--push", "--repo", repo.Work()},
      [](const MessageBoxRecord& box) { return box.buttons == std::vector<int>{IDYES, IDNO} ? IDNO : DefaultAnswer(box); },
      {EnvChange::Set("GIT_TEST_ASSUME_DIFFERENT_OWNER", "1")});
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git add");
  EXPECT_EQ(r.boxes[0].text.rfind("Git refuse ce dépôt : il appartient à un autre utilisateur.", 0), 0u) << r.boxes[0];
  EXPECT_EQ(r.boxes[1].title, "Git add");
  EXPECT_EQ(r.boxes[1].icon, IconKind::Error) << r.boxes[1];
  EXPECT_EQ(r.boxes[1].text.rfind("Échec: \nfatal: detected dubious ownership in repository at ", 0), 0u) << r.boxes[1];
  EXPECT_EQ(ArgsOf(OperationCalls()), std::vector<Args>{kCurrentBranch}) << "nothing added, committed or pushed";
  EXPECT_EQ(Log(repo.Work()), Lines{"first"});
}

// ---------------------------------------------------------------------------------------------
// A pull that git refuses because both sides have commits and no pull mode is configured

constexpr char kDivergedQuestion[] =
    "Le dépôt distant et le vôtre ont chacun des commits.\nFusionner les commits distants dans les vôtres (merge) ?";
constexpr char kNotMerged[] =
    "\n\nLes commits distants ont été reçus mais pas fusionnés : vos fichiers et votre branche n’ont pas changé. "
    "Relancez le pull et répondez Oui pour les fusionner.";
const Args kPull{"-c", "core.quotePath=false", "pull", "origin", "main"};

// main pushed, then a commit of another clone on the remote and one of ours here.
void Diverge(const std::string& root) {
  const std::string work = JoinPath(root, "work");
  MustGit(work, {"push", "-q", "origin", "main"});
  MustGit(root, {"clone", "-q", "remote.git", "other"});
  Commit(JoinPath(root, "other"), "leur.txt", "le leur");
  MustGit(JoinPath(root, "other"), {"push", "-q", "origin", "main"});
  Commit(work, "mien.txt", "le mien");
}

class DivergentPull : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGitCalls();
    ASSERT_EQ(Git(repo_.Work(), {"config", "pull.rebase"}).exitCode, 1) << "no pull mode configured";
    ASSERT_EQ(Git(repo_.Work(), {"config", "pull.ff"}).exitCode, 1) << "no pull mode configured";
    head_ = MustGit(repo_.Work(), {"rev-parse", "HEAD"});
  }
  RunResult Pull(int answer) {
    return Ferrovane({"--pull", "--repo", repo_.Work()}, [answer](const MessageBoxRecord& box) {
      return box.buttons == std::vector<int>{IDYES, IDNO} ? answer : DefaultAnswer(box);
    });
  }
  static void ExpectQuestion(const MessageBoxRecord& box) {
    EXPECT_EQ(box.title, "Git pull");
    EXPECT_EQ(box.text, kDivergedQuestion);
    EXPECT_EQ(box.icon, IconKind::None);
    EXPECT_EQ(box.buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(box.defaultButton, IDYES) << "Oui by default";
  }

  StoredSettings settings_;
  RepoWithRemote repo_{"diverged", &Diverge};
  std::string head_;
};

TEST_F(DivergentPull, OuiPullsOnceMoreAsAMerge) {
  const RunResult r = Pull(IDYES);
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  ExpectQuestion(r.boxes[0]);
  EXPECT_EQ(r.boxes[1].title, "Git pull");
  EXPECT_EQ(r.boxes[1].icon, IconKind::Information) << r.boxes[1];
  EXPECT_EQ(r.boxes[1].text.rfind("OK:\nMerge made by ", 0), 0u) << r.boxes[1];
  EXPECT_EQ(ArgsOf(OperationCalls()),
            (std::vector<Args>{kCurrentBranch, kPull, {"-c", "core.quotePath=false", "pull", "--no-rebase", "origin", "main"}}));
  // A merge commit: our commit and theirs are its two parents.
  const std::string parents = MustGit(repo_.Work(), {"log", "-1", "--format=%P"});
  EXPECT_EQ(std::count(parents.begin(), parents.end(), ' '), 1) << parents;
  EXPECT_EQ(parents.rfind(head_.substr(0, 40), 0), 0u) << "ours first";
  EXPECT_TRUE(PathExists(repo_ / "leur.txt"));
  EXPECT_TRUE(PathExists(repo_ / "mien.txt"));
}

TEST_F(DivergentPull, NonShowsGitsRefusalAndThatNothingWasMerged) {
  const RunResult r = Pull(IDNO);
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  ExpectQuestion(r.boxes[0]);
  const MessageBoxRecord& failure = r.boxes[1];
  EXPECT_EQ(failure.title, "Git pull");
  EXPECT_EQ(failure.icon, IconKind::Error) << failure;
  EXPECT_EQ(failure.text.rfind("Échec: \nFrom ../remote\n", 0), 0u) << "git's fetch, then its refusal: " << failure;
  EXPECT_NE(failure.text.find("\nhint: You have divergent branches"), std::string::npos) << failure;
  EXPECT_NE(failure.text.find("fatal: Need to specify how to reconcile divergent branches." + std::string(kNotMerged)),
            std::string::npos)
      << failure;
  EXPECT_EQ(failure.text.substr(failure.text.size() - std::string(kNotMerged).size()), kNotMerged) << failure;
  EXPECT_EQ(ArgsOf(OperationCalls()), (std::vector<Args>{kCurrentBranch, kPull})) << "no pull again";
  EXPECT_EQ(MustGit(repo_.Work(), {"rev-parse", "HEAD"}), head_) << "nothing merged";
  EXPECT_EQ(MustGit(repo_.Work(), {"status", "--porcelain"}), "");
  EXPECT_FALSE(PathExists(repo_ / "leur.txt"));
}

}  // namespace
}  // namespace ferrovane::wine
