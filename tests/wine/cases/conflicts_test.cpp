// The conflicts window end to end: a real pull that stops on conflicts in two files, by merge
// and by rebase, started as the IDE's pull tool starts it ("--pull --repo"), then resolved,
// finished or aborted in the window; every file's bytes and HEAD checked with real git.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using Args = std::vector<std::string>;
using Lines = std::vector<std::string>;

constexpr char kTitle[] = "Ferrovane — Conflits";

// Control ids in the conflicts window; the fixture's operator[] turns one into its HWND, so they
// must match the ids the program gives its controls.
enum Number {
  CloseButton = 2,
  Label = 420,
  List = 421,
  KeepMine = 424,
  TakeRemote = 425,
  Open = 426,
  DiffKind = 422,
  DiffLines = 423,
  Finish = 428,
  Abort = 429,
};

// Strips line ends from the tail only: git's "local\nremote\nbase\n" becomes
// "local\nremote\nbase", so output of several lines still compares whole.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// The test parameter: name also ends the generated test's name, so it may hold only letters,
// digits and underscores.
struct Pull {
  const char* name;
  bool rebase;
};
std::ostream& operator<<(std::ostream& os, const Pull& p) { return os << p.name; }

// x.txt and y.txt changed on both sides: the remote's "theirs", the user's own commit "mine".
void Diverge(const RepoWithRemote& repo, bool rebase) {
  const std::string& work = repo.Work();
  WriteFileBytes(repo / "x.txt", "base\n");
  WriteFileBytes(repo / "y.txt", "base\n");
  MustGit(work, {"add", "x.txt", "y.txt"});
  MustGit(work, {"commit", "-q", "-m", "base"});
  // The base commit must reach the remote before the clone below, so that both sides change the
  // same ancestor.
  MustGit(work, {"push", "-q", "-u", "origin", "main"});
  MustGit(repo.Root(), {"clone", "-q", "remote.git", "other"});
  const std::string other = JoinPath(repo.Root(), "other");
  WriteFileBytes(JoinPath(other, "x.txt"), "theirs\n");
  WriteFileBytes(JoinPath(other, "y.txt"), "theirs\n");
  MustGit(other, {"commit", "-q", "-am", "remote"});
  MustGit(other, {"push", "-q", "origin", "main"});
  WriteFileBytes(repo / "x.txt", "mine\n");
  WriteFileBytes(repo / "y.txt", "mine\n");
  // Committed without fetching first, so this commit and the remote's both sit on base and the
  // pull has to reconcile them.
  MustGit(work, {"commit", "-q", "-am", "local"});
  // Set explicitly in both cases: with diverged branches and no mode configured, git may refuse
  // the pull instead of reaching the conflicts.
  MustGit(work, {"config", "pull.rebase", rebase ? "true" : "false"});
  // Never added to git: it shows that finishing and aborting both leave an untracked file alone.
  WriteFileBytes(repo / "notes.txt", "not in git\n");
}

class Conflicts : public ::testing::TestWithParam<Pull> {
 protected:
  void SetUp() override {
    Diverge(repo_, GetParam().rebase);
    // Read before the program starts, as the abort test compares HEAD with it afterwards.
    headBefore_ = Trimmed(MustGit(repo_.Work(), {"rev-parse", "HEAD"}));
    ClearGitCalls();
    LaunchOptions options;
    options.tail = " --pull --repo \"" + repo_.Work() + "\"";
    options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
    // A box with two buttons gets Yes, any other OK. The abort confirmation defaults to No, so it
    // has to be answered explicitly for the abort to go ahead.
    options.answer = [](const MessageBoxRecord& box) { return box.buttons.size() == 2 ? IDYES : IDOK; };
    session_.emplace(options);
    window_ = session_->WaitForWindow({}, kTitle, std::chrono::seconds(30));
  }
  HWND operator[](int number) const { return Control(window_, number); }
  Lines Items() const { return ListViewItems((*this)[List]); }
  // Moves the selection by keyboard as a user would: Home, then Down once per line, so Select(1)
  // posts Home and one Down. Posted keys are handled later by the window, hence the wait until the
  // list reports that line as selected.
  void Select(int line) {
    PostKeyPress((*this)[List], VK_HOME);
    for (int i = 0; i < line; ++i) PostKeyPress((*this)[List], VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return Send((*this)[List], LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == line; }));
  }
  // Matches a call's whole argument list, in order; it tells neither when the call ran nor how
  // often.
  bool Calls(const Args& args) const {
    const std::vector<GitCall> calls = ReadGitCalls();
    return std::any_of(calls.begin(), calls.end(), [&](const GitCall& c) { return c.args == args; });
  }
  std::string Bytes(const std::string& name) const { return ReadFileBytes(repo_ / name); }

  StoredSettings settings_;
  RepoWithRemote repo_;
  std::string headBefore_;
  // Built in SetUp once the repository has its conflict. Declared after repo_, so it is destroyed
  // before the repository it works in.
  std::optional<Session> session_;
  HWND window_ = nullptr;
};

TEST_P(Conflicts, KeepMineForOneTakeTheirsForTheOtherThenFinish) {
  ASSERT_NE(window_, nullptr) << session_->Boxes().size() << " box(es)";
  const std::vector<MessageBoxRecord> before = session_->Boxes();
  ASSERT_EQ(before.size(), 1u) << "the pull's box comes first";
  EXPECT_EQ(before[0].title, "Git pull");
  // rfind with position 0 can match only at the start, so this is a "starts with" check; git's own
  // output may follow.
  EXPECT_EQ(before[0].text.rfind("Échec: \n", 0), 0u) << before[0];
  EXPECT_EQ(Text((*this)[Label]), "Fichiers en conflit après le pull :");
  EXPECT_EQ(Items(), (Lines{"x.txt — modifié des deux côtés", "y.txt — modifié des deux côtés"}));
  EXPECT_FALSE(IsWindowEnabled((*this)[Finish])) << "two files are left";
  EXPECT_TRUE(IsWindowEnabled((*this)[KeepMine]));
  EXPECT_EQ(Text((*this)[KeepMine]), "Garder ma version");
  EXPECT_EQ(Text((*this)[TakeRemote]), "Prendre la version distante");
  EXPECT_EQ(Text((*this)[Open]), "Ouvrir");
  EXPECT_EQ(Text((*this)[Finish]), "Terminer la fusion");
  EXPECT_EQ(Text((*this)[Abort]), "Annuler la fusion");

  // The selected file in the one diff view, git's markers included.
  EXPECT_TRUE(WaitFor([&] {
    // Read again on each try, since the diff can be filled in after the window appears.
    const Lines lines = ListViewItems((*this)[DiffLines]);
    return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("<<<<<<< ") != std::string::npos; });
  })) << ::testing::PrintToString(ListViewItems((*this)[DiffLines]));
  EXPECT_EQ(Text((*this)[DiffKind]), "Conflit : le fichier contient encore les marques de git (<<<<<<<, =======, >>>>>>>).");
  Select(0);
  Click((*this)[KeepMine]);
  ASSERT_TRUE(WaitFor([&] { return Items()[0] == "x.txt — modifié des deux côtés (résolu)"; })) << Items()[0];
  EXPECT_FALSE(IsWindowEnabled((*this)[KeepMine])) << "resolved";
  Select(1);
  Click((*this)[TakeRemote]);
  ASSERT_TRUE(WaitFor([&] { return Items()[1] == "y.txt — modifié des deux côtés (résolu)"; })) << Items()[1];
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled((*this)[Finish]) != FALSE; }));
  // git's words swap in a rebase; the user's do not.
  const char* mine = GetParam().rebase ? "--theirs" : "--ours";
  // A merge runs on the user's branch, so "ours" is the user's side. A rebase replays the user's
  // commit on top of the remote's, so there "ours" is the remote side.
  const char* remote = GetParam().rebase ? "--ours" : "--theirs";
  EXPECT_TRUE(Calls({"--literal-pathspecs", "restore", mine, "--", "x.txt"}));
  EXPECT_TRUE(Calls({"--literal-pathspecs", "restore", remote, "--", "y.txt"}));
  // restore only writes the chosen side to the file; it is add that clears the conflict in the
  // index.
  EXPECT_TRUE(Calls({"--literal-pathspecs", "add", "--", "y.txt"}));

  Click((*this)[Finish]);
  const RunResult& r = session_->WaitForExit();
  // The count includes the pull's failure box from before the window opened, so the result of
  // finishing is at index 1.
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[1].title, "Git pull");
  EXPECT_EQ(r.boxes[1].text.rfind("OK:\n", 0), 0u) << r.boxes[1];
  EXPECT_TRUE(Calls(GetParam().rebase ? Args{"rebase", "--continue"} : Args{"-c", "core.quotePath=false", "commit", "--no-edit"}));
  EXPECT_EQ(Bytes("x.txt"), "mine\n");
  EXPECT_EQ(Bytes("y.txt"), "theirs\n");
  EXPECT_EQ(Bytes("notes.txt"), "not in git\n");
  const std::string& work = repo_.Work();
  // Untracked files are left out because notes.txt would be listed; empty output means that no
  // tracked change remains.
  EXPECT_EQ(Trimmed(MustGit(work, {"status", "--porcelain", "--untracked-files=no"})), "");
  // symbolic-ref fails on a detached HEAD, the state a rebase works in, so this also proves the
  // rebase has ended.
  EXPECT_EQ(Trimmed(MustGit(work, {"symbolic-ref", "--short", "HEAD"})), "main");
  if (GetParam().rebase) {
    EXPECT_EQ(Trimmed(MustGit(work, {"log", "--format=%s", "-3"})), "local\nremote\nbase") << "the user's commit replayed";
  } else {
    // %P lists the parent hashes separated by spaces, so one space or more means at least two
    // parents.
    EXPECT_EQ(Trimmed(MustGit(work, {"log", "-1", "--format=%P"})).find(' ') != std::string::npos, true) << "a merge commit";
    EXPECT_EQ(Trimmed(MustGit(work, {"log", "-1", "--format=%s"})).rfind("Merge branch 'main' of ", 0), 0u);
  }
}

// A file saved without markers counts as resolved; then the whole pull is undone.
TEST_P(Conflicts, AFileSavedWithoutMarkersIsResolvedAndAbortPutsEverythingBack) {
  ASSERT_NE(window_, nullptr);
  // Written from outside while the window is open, with no button clicked: the window has to
  // notice the change and stage the file itself.
  WriteFileBytes(repo_ / "y.txt", "by hand\n");
  // The size is checked first so that Items()[1] is not read from a shorter list.
  ASSERT_TRUE(WaitFor([&] { return Items().size() == 2 && Items()[1] == "y.txt — modifié des deux côtés (résolu)"; }))
      << (Items().size() > 1 ? Items()[1] : "");
  EXPECT_TRUE(Calls({"--literal-pathspecs", "add", "--", "y.txt"}));
  Click((*this)[Abort]);
  const RunResult& r = session_->WaitForExit();
  // The pull's failure, the confirmation, then the result of the abort.
  ASSERT_EQ(r.boxes.size(), 3u) << r;
  EXPECT_EQ(r.boxes[1].text, "Annuler la fusion remet vos fichiers tels qu’ils étaient avant le pull. Continuer ?");
  EXPECT_EQ(r.boxes[1].defaultButton, IDNO);
  EXPECT_EQ(r.boxes[2].text, "OK:\nLa fusion est annulée : vos fichiers sont tels qu’ils étaient avant le pull.");
  EXPECT_TRUE(Calls(GetParam().rebase ? Args{"rebase", "--abort"} : Args{"merge", "--abort"}));
  const std::string& work = repo_.Work();
  EXPECT_EQ(Trimmed(MustGit(work, {"rev-parse", "HEAD"})), headBefore_);
  EXPECT_EQ(Trimmed(MustGit(work, {"symbolic-ref", "--short", "HEAD"})), "main");
  // x.txt still held git's markers and y.txt the text written by hand; both must return to the
  // user's committed content.
  EXPECT_EQ(Bytes("x.txt"), "mine\n");
  EXPECT_EQ(Bytes("y.txt"), "mine\n");
  EXPECT_EQ(Bytes("notes.txt"), "not in git\n");
  // Untracked files count this time: notes.txt must be the only entry, so the abort leaves no
  // stray file or staged change.
  EXPECT_EQ(Trimmed(MustGit(work, {"status", "--porcelain"})), "?? notes.txt");
}

INSTANTIATE_TEST_SUITE_P(ByMergeAndByRebase, Conflicts, ::testing::Values(Pull{"merge", false}, Pull{"rebase", true}),
                         [](const ::testing::TestParamInfo<Pull>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ferrovane::wine
