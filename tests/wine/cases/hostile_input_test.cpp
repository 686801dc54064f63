// Values a hostile or careless user, file or repository can hand the program, against real git:
// names that read as git options, command lines and folders longer than Windows takes, NUL
// characters, an oversized settings file.
#include <gtest/gtest.h>

#include "platform/text_win.h"
#include "tests/wine/cases/git_calls.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using Args = std::vector<std::string>;

constexpr char kGitCommandLineStart[] = "\"C:\\Program Files\\Git\\cmd\\git.exe\" ";

RunResult Ferrovane(const Args& args) {
  LaunchOptions options;
  options.tail = FerrovaneTail(args);
  options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
  return RunFerrovane(options);
}

std::string Settings(const std::string& remote, const std::string& branch) {
  return "\xEF\xBB\xBF\r\n[git]\r\nremote = " + remote + "\r\nbranch = " + branch + "\r\n";
}

void ExpectOneBox(const RunResult& r, const std::string& title, const std::string& text, IconKind icon) {
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, title) << r.boxes[0];
  EXPECT_EQ(r.boxes[0].text, text) << r.boxes[0];
  EXPECT_EQ(r.boxes[0].icon, icon) << r.boxes[0];
}

// A repository whose shared remote holds main and a branch "theirs" that another clone pushed,
// so that a force push, a mirror push or a pull with options would leave a mark.
void PushTheirs(const std::string& root) {
  MustGit(JoinPath(root, "work"), {"push", "-q", "origin", "main"});
  MustGit(root, {"clone", "-q", "remote.git", "other"});
  const std::string other = JoinPath(root, "other");
  WriteFileBytes(JoinPath(other, "theirs.txt"), "t\n");
  MustGit(other, {"add", "-A"});
  MustGit(other, {"commit", "-q", "-m", "theirs"});
  MustGit(other, {"push", "-q", "origin", "main", "main:theirs"});
}

class SharedRemote {
 public:
  SharedRemote() : repo_("theirs pushed", &PushTheirs) { refs_ = Refs(); }
  const RepoWithRemote& Repo() const { return repo_; }
  std::string Refs() const { return MustGit(repo_.Remote(), {"for-each-ref", "--format=%(refname) %(objectname)"}); }
  // What was there when the test began.
  const std::string& RefsBefore() const { return refs_; }
  // Where a "--upload-pack=touch pwned" or "--receive-pack=touch pwned" would leave its mark.
  std::string Marker() const { return repo_ / "pwned"; }

 private:
  RepoWithRemote repo_;
  std::string refs_;
};

// The lookup of the branch HEAD names, which a push or pull that names no branch runs first.
const Args kCurrentBranch{"--no-pager", "symbolic-ref", "-q", "HEAD"};

// The stored branch is the one of a detached HEAD: HEAD is detached for it, else on main.
void DetachHead(const std::string& work, bool detached) {
  MustGit(work, {"checkout", "-q", detached ? "--detach" : "main"});
}

std::vector<Args> CallArgs() {
  std::vector<Args> args;
  for (const GitCall& c : OperationCalls()) args.push_back(c.args);
  return args;
}

class Hostile : public ::testing::Test {
 protected:
  void SetUp() override { ClearGitCalls(); }
  StoredSettings settings_;  // no settings file unless a test writes one
};

TEST_F(Hostile, ARemoteOrBranchThatReadsAsAnOptionNeverReachesGit) {
  SharedRemote shared;
  const std::string work = shared.Repo().Work();
  const char* values[] = {"--force", "--mirror", "-o", "--receive-pack=touch pwned", "--upload-pack=touch pwned",
                          "--rebase"};
  for (const char* value : values) {
    struct Case {
      const char* what;
      std::optional<std::string> stored;
      Args args;
      const char* title;
      std::string text;
    } cases[] = {
        {"branch on the command line", std::nullopt, {"--push", "--branch", value, "--repo", work}, "Git push",
         std::string("Échec: \nNom de branche invalide : ") + value},
        {"remote on the command line, with a blank", std::nullopt,
         {"--pull", "--remote", std::string(" ") + value, "--repo", work}, "Git pull",
         std::string("Échec: \nNom de remote invalide : ") + value},
        {"stored remote", Settings(value, "main"), {"--pull", "--repo", work}, "Git pull",
         std::string("Échec: \nNom de remote invalide : ") + value},
        {"stored branch", Settings("origin", value), {"--push", "--repo", work}, "Git push",
         std::string("Échec: \nNom de branche invalide : ") + value},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(value) + " as the " + c.what);
      StoredSettings stored(c.stored);
      const bool storedBranch = c.what == std::string("stored branch");
      DetachHead(work, storedBranch);
      ClearGitCalls();
      const RunResult r = Ferrovane(c.args);
      ExpectOneBox(r, c.title, c.text, IconKind::Error);
      // A refused remote is refused before any run; a stored branch once HEAD is known to name none.
      EXPECT_EQ(CallArgs(), storedBranch ? std::vector<Args>{kCurrentBranch} : std::vector<Args>{})
          << "no git run but the check (and the lookup of HEAD's branch)";
    }
  }
  EXPECT_EQ(shared.Refs(), shared.RefsBefore()) << "the shared remote is unchanged";
  EXPECT_FALSE(PathExists(shared.Marker())) << "no command ran";
}

// A branch is git's refspec argument: ":main" would delete main on the remote, "+main" force it,
// "main:other" push under another name, "*" make a pattern. None of them is a branch name.
TEST_F(Hostile, ARefspecInTheBranchNeverReachesGit) {
  SharedRemote shared;
  const std::string work = shared.Repo().Work();
  for (const char* value : {":main", "+main", "main:theirs", "*", "ma?n", "main..x", "@"}) {
    for (const bool storedBranch : {false, true}) {
      SCOPED_TRACE(std::string(value) + (storedBranch ? " stored" : " on the command line"));
      StoredSettings stored(storedBranch ? std::optional<std::string>(Settings("origin", value)) : std::nullopt);
      DetachHead(work, storedBranch);
      ClearGitCalls();
      const Args args = storedBranch ? Args{"--push", "--repo", work} : Args{"--pull", "--branch", value, "--repo", work};
      const RunResult r = Ferrovane(args);
      ExpectOneBox(r, storedBranch ? "Git push" : "Git pull", std::string("Échec: \nNom de branche invalide : ") + value,
                   IconKind::Error);
      EXPECT_EQ(CallArgs(), storedBranch ? std::vector<Args>{kCurrentBranch} : std::vector<Args>{})
          << "no git run but the check (and the lookup of HEAD's branch)";
    }
  }
  EXPECT_EQ(shared.Refs(), shared.RefsBefore()) << "the shared remote is unchanged";
}

// git's ext:: transport would run a command of the remote's text; git keeps it off by default.
TEST_F(Hostile, AnExtRemoteRunsNothing) {
  SharedRemote shared;
  StoredSettings stored(Settings("ext::sh -c touch% ../pwned", "main"));
  const RunResult r = Ferrovane({"--push", "--repo", shared.Repo().Work()});
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git push");
  EXPECT_EQ(r.boxes[0].text.rfind("Échec: \n", 0), 0u) << r.boxes[0];
  EXPECT_NE(r.boxes[0].text.find("transport 'ext' not allowed"), std::string::npos) << r.boxes[0];
  EXPECT_EQ(OperationCalls().back().args, (Args{"push", "ext::sh -c touch% ../pwned", "main"}));
  EXPECT_FALSE(PathExists(shared.Marker())) << "no command ran";
  EXPECT_EQ(shared.Refs(), shared.RefsBefore());
}

TEST_F(Hostile, ACommitWithPushCommitsThenRefusesTheBranch) {
  SharedRemote shared;
  shared.Repo().Write("mine.txt", "m\n");
  const RunResult r = Ferrovane({"--commit", "mine", "--push", "--branch", "--force", "--repo", shared.Repo().Work()});
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git commit");
  EXPECT_EQ(r.boxes[0].text.rfind("OK:\n[main ", 0), 0u) << r.boxes[0];
  EXPECT_EQ(r.boxes[1].title, "Git push");
  EXPECT_EQ(r.boxes[1].text, "Échec: \nNom de branche invalide : --force");
  EXPECT_EQ(r.boxes[1].icon, IconKind::Error);
  const auto calls = OperationCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].args, (Args{"-c", "core.quotePath=false", "commit", "-F", "-"}));
  EXPECT_EQ(shared.Refs(), shared.RefsBefore());
}

TEST_F(Hostile, AStrayBlankAroundARemoteOrBranchIsTrimmed) {
  RepoWithRemote repo;
  StoredSettings stored(Settings("origin  ", " main"));
  const RunResult r = Ferrovane({"--push", "--repo", repo.Work()});
  ExpectOneBox(r, "Git push", "OK:\nTo ../remote.git\n * [new branch]      main -> main", IconKind::Information);
  EXPECT_EQ(OperationCalls().back().args, (Args{"push", "origin", "main"}));
  EXPECT_EQ(repo.RemoteLog(), std::vector<std::string>{"first"});
}

// A stored remote far beyond the limit: refused before git, not cut into another push.
TEST_F(Hostile, ACommandLineTooLongForWindowsIsRefused) {
  RepoWithRemote repo;
  const std::string remote(100000, 'r');
  StoredSettings stored(Settings(remote, "main"));
  const RunResult r = Ferrovane({"--push", "--repo", repo.Work()});
  const std::string line = kGitCommandLineStart + std::string("push \"") + remote + "\" \"main\"";
  ExpectOneBox(r, "Git push",
               "Échec: \nLigne de commande trop longue pour git (" + std::to_string(line.size() + 1) +
                   " caractères, 32 767 au plus).",
               IconKind::Error);
  EXPECT_EQ(CallArgs(), std::vector<Args>{kCurrentBranch}) << "no push ran";
}

// The longest command line that may go arrives whole under Wine; one character more is refused.
TEST_F(Hostile, TheLongestCommandLineArrivesWhole) {
  RepoWithRemote repo(false);
  const size_t fixed = std::string(kGitCommandLineStart).size() + std::string("push \"\" \"main\"").size();
  const std::string longest(32766 - fixed, 'r');
  {
    StoredSettings stored(Settings(longest, "main"));
    const RunResult r = Ferrovane({"--push", "--repo", repo.Work()});
    const auto calls = OperationCalls();
    ASSERT_EQ(calls.size(), 2u) << r;
    EXPECT_EQ(calls[1].args, (Args{"push", longest, "main"}));
  }
  StoredSettings stored(Settings(longest + "r", "main"));
  ClearGitCalls();
  const RunResult r = Ferrovane({"--push", "--repo", repo.Work()});
  ExpectOneBox(r, "Git push", "Échec: \nLigne de commande trop longue pour git (32768 caractères, 32 767 au plus).",
               IconKind::Error);
  EXPECT_EQ(CallArgs(), std::vector<Args>{kCurrentBranch});
}

TEST_F(Hostile, AFolderTooLongForProcessCreationIsRefusedWithItsBox) {
  TempDir dir;
  std::string folder = dir.Path();
  while (folder.size() < 300) folder += "\\" + std::string(50, 'd');
  // Made for real, through the long-path form.
  std::string made = "\\\\?\\" + dir.Path();
  for (size_t at = dir.Path().size(); at < folder.size();) {
    const size_t next = folder.find('\\', at + 1);
    made += folder.substr(at, next == std::string::npos ? std::string::npos : next - at);
    ASSERT_TRUE(CreateDirectoryW(platform::ToWide(made).c_str(), nullptr));
    at = next == std::string::npos ? folder.size() : next;
  }
  const RunResult r = Ferrovane({"--status", "--repo", folder});
  EXPECT_EQ(r.exitCode, 0u);
  EXPECT_EQ(r.out, "");
  // The line is cut at 300 characters, as every line a box shows, so that the box stays on the
  // screen; its start names the folder.
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git status");
  const std::string line = "Dossier trop long pour git : " + folder;
  EXPECT_EQ(r.boxes[0].text, "Échec: \n" + line.substr(0, 300) + "…");
  EXPECT_TRUE(OperationCalls().empty());
}

TEST_F(Hostile, ANulNeverHidesTextNorCutsGitsCommandLine) {
  RepoWithRemote repo;
  // What the remote side writes reaches us on git's standard error, NUL and all.
  MustGit(repo.Work(), {"config", "remote.origin.receivepack", "printf 'un\\000deux\\ntrois\\nquatre\\n' >&2; false"});
  RunResult r = Ferrovane({"--push", "--repo", repo.Work()});
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].text.rfind("Échec: \nun\xEF\xBF\xBD" "deux\ntrois\nquatre\n", 0), 0u) << r.boxes[0];

  {
    StoredSettings stored(Settings(std::string("orig\0in", 7), "main"));
    ClearGitCalls();
    r = Ferrovane({"--push", "--repo", repo.Work()});
    ExpectOneBox(r, "Git push", "Échec: \nCaractère nul dans la ligne de commande de git.", IconKind::Error);
    EXPECT_EQ(CallArgs(), std::vector<Args>{kCurrentBranch}) << "no push ran";
  }
  // No branch holds a NUL; the refusal shows the whole value (the stored branch: a detached HEAD).
  StoredSettings stored(Settings("origin", std::string("ma\0in", 5)));
  DetachHead(repo.Work(), true);
  ClearGitCalls();
  r = Ferrovane({"--push", "--repo", repo.Work()});
  ExpectOneBox(r, "Git push", "Échec: \nNom de branche invalide : ma\xEF\xBF\xBDin", IconKind::Error);
  EXPECT_EQ(CallArgs(), std::vector<Args>{kCurrentBranch}) << "no push ran";
}

TEST_F(Hostile, ASettingsFileOverOneMebibyteCountsAsUnreadable) {
  RepoWithRemote repo;
  MustGit(repo.Work(), {"branch", "dev"});
  MustGit(repo.Work(), {"remote", "add", "amont", "../remote.git"});
  // Without a byte-order mark, as another editor writes it.
  std::string bytes = "[git]\r\nremote = amont\r\nbranch = dev\r\n";
  const std::string comment = "; " + std::string(1020, 'x') + "\r\n";
  while (bytes.size() < 2 * 1024 * 1024) bytes += comment;
  StoredSettings stored(bytes);
  const RunResult r = Ferrovane({"--push", "--repo", repo.Work()});
  ExpectOneBox(r, "Git push", "OK:\nTo ../remote.git\n * [new branch]      main -> main", IconKind::Information);
  EXPECT_EQ(OperationCalls().back().args, (Args{"push", "origin", "main"})) << "the defaults stand";
}

}  // namespace
}  // namespace ferrovane::wine
