// The branches window end to end: the real Ferrovane.exe started with "--branches --repo", its
// controls read and pressed by window messages, real git behind it, every file's bytes checked.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "tests/wine/cases/git_calls.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using Args = std::vector<std::string>;
using Lines = std::vector<std::string>;

// Runs the branches window on scratch repositories and checks each action three ways: in the
// window's texts, in git's own answers and in the log of git calls the program made. Open starts
// the session and waits for the list; Select, PressUntil and Close then work the controls, so Open
// must come first. Git's work is asynchronous to the tests, so they wait for a visible result
// before they ask git. To see what one action ran, a test notes the length of the log beforehand
// and hands it to CallsSince. The last test starts the main window instead and opens the branches
// window from there.
constexpr char kTitle[] = "Ferrovane — Branches";

// Create and CloseButton have the values of IDOK and IDCANCEL, which dialog key handling uses for
// Enter and Esc. The last test relies on this when it closes the window with Esc.
enum Number {
  Create = 1,
  CloseButton = 2,
  Label = 400,
  List = 401,
  Switch = 402,
  Delete = 403,
  NewLabel = 404,
  NewField = 405,
  Info = 406,
};

// Cuts line ends at the back only. Leading blanks stay, and they matter: a status line such as " M
// readme.txt" begins with one.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}
// symbolic-ref reads the name HEAD points to, so it also works before the first commit, when there
// is nothing to resolve yet.
std::string Head(const std::string& work) { return Trimmed(MustGit(work, {"symbolic-ref", "--short", "HEAD"})); }
// The committer's date in the form the list shows. The closing "--" makes git take ref as a
// revision even when a file has the same name.
std::string Date(const std::string& work, const std::string& ref) {
  return Trimmed(MustGit(work, {"log", "-1", "--format=%cd", "--date=format:%Y-%m-%d %H:%M", ref, "--"}));
}
// Uses Git instead of MustGit because a failure is a valid answer here. The full refs/heads/ name
// keeps "-f" from being read as an option and "@" as HEAD.
bool HasBranch(const std::string& work, const std::string& name) {
  return Git(work, {"rev-parse", "--verify", "--quiet", "refs/heads/" + name}).exitCode == 0;
}

// Every call that reached git since the window opened, as arguments.
std::vector<Args> CallsSince(size_t before) {
  std::vector<Args> args;
  const std::vector<GitCall> calls = ReadGitCalls();
  // The parameter is the log's length noted earlier, so it is also the index of the first new
  // call. If nothing was added, the result is empty.
  for (size_t i = before; i < calls.size(); ++i) args.push_back(calls[i].args);
  return args;
}

// A commit on a new branch `name`, made from main with the file's bytes, then back on main.
void BranchWithFile(const std::string& work, const std::string& name, const std::string& file,
                    const std::string& bytes) {
  // The branch starts from whatever is checked out, so callers must be on main.
  MustGit(work, {"switch", "-q", "-c", name});
  WriteFileBytes(JoinPath(work, file), bytes);
  MustGit(work, {"add", "--", file});
  MustGit(work, {"commit", "-q", "-m", "on " + name});
  // Going back also takes the new file out of the working folder, which lets a test put an
  // untracked file of the same name there.
  MustGit(work, {"switch", "-q", "main"});
}

class Branches : public ::testing::Test {
 protected:
  // The log outlives a single test, so it is emptied first; index 0 then means the start of this
  // test.
  void SetUp() override { ClearGitCalls(); }

  // The window on the folder, its list filled; boxes answered by `answer`.
  HWND Open(const std::string& folder, BoxAnswerer answer = {}) {
    LaunchOptions options;
    options.tail = " --branches --repo \"" + folder + "\"";
    options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
    options.answer = std::move(answer);
    session_.emplace(options);
    window_ = session_->WaitForWindow({}, kTitle);
    // The window shows before its list is read. One line is enough to wait for, since even a
    // repository without commits lists its current branch. A timeout is not reported here but by
    // the test's own check of the items.
    if (window_) WaitFor([&] { return Send((*this)[List], LVM_GETITEMCOUNT, 0, 0) > 0; });
    return window_;
  }
  HWND operator[](int number) const { return Control(window_, number); }
  Lines Items() const { return ListViewItems((*this)[List]); }
  // The search starts before the first line (-1) and returns -1 when no line is selected.
  LRESULT Selected() const { return Send((*this)[List], LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED); }
  // Selects a line as the keyboard does it.
  void Select(int line) {
    PostKeyPress((*this)[List], VK_HOME);
    for (int i = 0; i < line; ++i) PostKeyPress((*this)[List], VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return Selected() == line; })) << "line " << line;
  }
  // Presses a button and waits until the list shows `items`.
  bool PressUntil(int button, const Lines& items) {
    // The whole list is compared, texts and order, so a half-filled list does not end the wait.
    Click((*this)[button]);
    return WaitFor([&] { return Items() == items; });
  }
  size_t Boxes() const { return session_->Boxes().size(); }
  const RunResult& Close() {
    Click((*this)[CloseButton]);
    return session_->WaitForExit();
  }

  // Declared before session_ and so destroyed after it, once the program's session has ended.
  StoredSettings settings_;
  std::optional<Session> session_;
  HWND window_ = nullptr;
};

// ---------------------------------------------------------------------------------------------

TEST_F(Branches, MakesEssaiSwitchesToItAndBackWithTheWordsOfTheWindow) {
  RepoWithRemote repo;
  const std::string& work = repo.Work();
  ASSERT_NE(Open(work), nullptr);
  // One date serves both branches, because essai is made from main and points at the same commit.
  const std::string date = Date(work, "main");
  EXPECT_EQ(Text((*this)[Label]), "Branches locales :");
  EXPECT_EQ(Text((*this)[Switch]), "Basculer");
  EXPECT_EQ(Text((*this)[Delete]), "Supprimer");
  EXPECT_EQ(Text((*this)[NewLabel]), "Nouvelle branche :");
  EXPECT_EQ(Text((*this)[Create]), "Créer");
  EXPECT_EQ(Text((*this)[CloseButton]), "Fermer");
  EXPECT_EQ(Items(), Lines{"main (actuelle) — " + date + " — first"});
  EXPECT_EQ(Selected(), 0);
  EXPECT_FALSE(IsWindowEnabled((*this)[Switch])) << "one is on it";
  EXPECT_FALSE(IsWindowEnabled((*this)[Delete])) << "the current branch is never deleted";

  size_t before = ReadGitCalls().size();
  SetText((*this)[NewField], "essai");
  // The new branch comes first in the list and carries the mark, while main loses it. The emptied
  // field is checked below.
  ASSERT_TRUE(PressUntil(Create, (Lines{"essai (actuelle) — " + date + " — first", "main — " + date + " — first"})));
  EXPECT_EQ(Head(work), "essai");
  EXPECT_EQ(Text((*this)[NewField]), "");
  const std::vector<Args> created = CallsSince(before);
  ASSERT_FALSE(created.empty());
  // Only the first call is fixed: the window reads its list again afterwards, which adds calls of
  // its own.
  EXPECT_EQ(created[0], (Args{"switch", "-c", "essai"}));

  Select(1);
  EXPECT_TRUE(IsWindowEnabled((*this)[Switch]));
  EXPECT_TRUE(IsWindowEnabled((*this)[Delete]));
  before = ReadGitCalls().size();
  ASSERT_TRUE(PressUntil(Switch, (Lines{"essai — " + date + " — first", "main (actuelle) — " + date + " — first"})));
  EXPECT_EQ(Head(work), "main");
  const std::vector<Args> switched = CallsSince(before);
  ASSERT_FALSE(switched.empty());
  // With --no-guess git does not create a local branch from a remote one of the same name, and
  // --end-of-options keeps a name that begins with a dash from being taken as an option.
  EXPECT_EQ(switched[0], (Args{"switch", "--no-guess", "--end-of-options", "main"}));
  EXPECT_EQ(Text((*this)[Info]), "") << "no change went along";
  const RunResult& r = Close();
  EXPECT_TRUE(r.boxes.empty()) << r;
}

TEST_F(Branches, ASwitchThatWouldOverwriteALocalChangeChangesNothingAndOneThatDoesNotCarriesItAlong) {
  RepoWithRemote repo;
  const std::string& work = repo.Work();
  // Each branch adds one file to main. The list then reads autre, loin, main, which gives the line
  // numbers used below.
  BranchWithFile(work, "autre", "f.txt", "theirs\n");
  BranchWithFile(work, "loin", "g.txt", "g\n");
  WriteFileBytes(repo / "f.txt", "mine\n");           // untracked here, tracked by autre
  WriteFileBytes(repo / "readme.txt", "changed\r\n");  // a change neither branch touches
  ASSERT_NE(Open(work), nullptr);
  const std::string date = Date(work, "main");
  Select(0);  // autre
  Click((*this)[Switch]);
  ASSERT_TRUE(session_->WaitForBoxes(1));
  const MessageBoxRecord box = session_->Boxes()[0];
  EXPECT_EQ(box.title, "Git switch");
  EXPECT_EQ(box.text,
            "Vos modifications de ces fichiers seraient écrasées :\nf.txt\n\nValidez-les d’abord, puis changez de branche.");
  EXPECT_EQ(box.icon, IconKind::Error);
  EXPECT_EQ(box.owner, window_);
  EXPECT_EQ(Head(work), "main");
  // The refused switch must leave the branch, both files' bytes and git's status exactly as they
  // were.
  EXPECT_EQ(ReadFileBytes(repo / "f.txt"), "mine\n");
  EXPECT_EQ(ReadFileBytes(repo / "readme.txt"), "changed\r\n");
  EXPECT_EQ(Trimmed(MustGit(work, {"status", "--porcelain"})), " M readme.txt\n?? f.txt");

  Select(1);  // loin
  Click((*this)[Switch]);
  // The count is 1 although two files differ from main: f.txt is untracked, and only the changed
  // readme.txt is counted.
  ASSERT_TRUE(WaitFor([&] { return Text((*this)[Info]) == "1 fichier modifié suit la branche « loin »."; }))
      << Text((*this)[Info]);
  EXPECT_EQ(Head(work), "loin");
  // The \r\n must still be there, so the bytes are compared and not the lines.
  EXPECT_EQ(ReadFileBytes(repo / "readme.txt"), "changed\r\n");
  EXPECT_EQ(ReadFileBytes(repo / "g.txt"), "g\n");
  // The size is tested first, so the second item is not read while the list is being refilled.
  // rfind with position 0 tests for a prefix and leaves the date and subject open.
  EXPECT_TRUE(WaitFor([&] { return Items().size() == 3 && Items()[1].rfind("loin (actuelle) — ", 0) == 0; }));
  (void)date;
  EXPECT_EQ(Close().boxes.size(), 1u);
}

// Names that git refuses only for blanks get a proposal; others the refusal, before any run.
TEST_F(Branches, NamesFollowTheRuleAndAFileOfTheSameNameIsNeverTouched) {
  RepoWithRemote repo;
  const std::string& work = repo.Work();
  // f.txt is tracked on this branch and then changed without a commit. A command that takes the
  // typed name for a path, as git checkout can, would put the committed text back; the loop checks
  // for that after each name.
  MustGit(work, {"switch", "-q", "-c", "fichier"});
  WriteFileBytes(repo / "f.txt", "committed\n");
  MustGit(work, {"add", "f.txt"});
  MustGit(work, {"commit", "-q", "-m", "f"});
  WriteFileBytes(repo / "f.txt", "local change\n");
  // Under this title, a box with two buttons is the proposal and gets Yes; a box with one button
  // is a refusal and gets OK.
  ASSERT_NE(Open(work, [](const MessageBoxRecord& box) { return box.title == "Nouvelle branche" && box.buttons.size() == 2 ? IDYES : IDOK; }),
            nullptr);
  const struct {
    const char* typed;
    const char* box;  // nullptr: made at once
    const char* made;  // the branch git has afterwards; nullptr: none
  } cases[] = {
      {"ma branche", "« ma branche » n’est pas un nom de branche valide. Utiliser « ma-branche » ?", "ma-branche"},
      {"-f", "Échec: \nNom de branche invalide : -f", nullptr},
      {"@", "Échec: \nNom de branche invalide : @", nullptr},
      {"a..b", "Échec: \nNom de branche invalide : a..b", nullptr},
      {"f.txt", nullptr, "f.txt"},
  };
  for (const auto& c : cases) {
    // Both marks are taken before the click, so the index of the new box and the calls of this
    // case can be told from those of earlier cases.
    const size_t calls = ReadGitCalls().size();
    const size_t boxes = Boxes();
    SetText((*this)[NewField], c.typed);
    Click((*this)[Create]);
    if (c.box) {
      ASSERT_TRUE(session_->WaitForBoxes(boxes + 1)) << c.typed;
      const MessageBoxRecord box = session_->Boxes()[boxes];
      EXPECT_EQ(box.title, "Nouvelle branche") << c.typed;
      EXPECT_EQ(box.text, c.box) << c.typed;
      EXPECT_EQ(box.owner, window_);
    }
    if (c.made) {
      // Read from the window: a fixture's git run meanwhile would leave the program's runs out of the log.
      const std::string current = std::string(c.made) + " (actuelle) — ";
      // Both signs are needed: the field is emptied and the list shows the new branch as current.
      // Only then has the program finished its runs.
      EXPECT_TRUE(WaitFor([&] {
        const Lines items = Items();
        return Text((*this)[NewField]).empty() &&
               std::any_of(items.begin(), items.end(), [&](const std::string& i) { return i.rfind(current, 0) == 0; });
      })) << c.typed;
      EXPECT_EQ(Head(work), c.made);
      const std::vector<Args> made = CallsSince(calls);
      ASSERT_FALSE(made.empty()) << c.typed;
      EXPECT_EQ(made[0], (Args{"switch", "-c", c.made}));
      // Returns to the starting branch, so that the next name is again made from the commit that
      // holds f.txt.
      MustGit(work, {"switch", "-q", "fichier"});
    } else {
      // A refusal is settled when its box has been answered. Reading the log earlier could miss a
      // call made after the box.
      EXPECT_TRUE(WaitFor([&] { return Boxes() == boxes + 1 && session_->Boxes().back().answer != 0; }));
      EXPECT_TRUE(CallsSince(calls).empty()) << c.typed << ": nothing reaches git";
    }
    EXPECT_EQ(ReadFileBytes(repo / "f.txt"), "local change\n") << c.typed;
  }
  EXPECT_FALSE(HasBranch(work, "-f"));
  EXPECT_FALSE(HasBranch(work, "@"));
  // The proposal and the three refusals make four boxes; "f.txt" is a valid name and adds none.
  EXPECT_EQ(Boxes(), 4u);
  Close();
}

// How far main is from its upstream, from what git already knows: nothing is fetched.
TEST_F(Branches, TheDistanceToTheUpstreamFromWhatGitKnows) {
  RepoWithRemote repo;
  const std::string& work = repo.Work();
  // The -u sets origin/main as the upstream, without which there would be no distance to show.
  MustGit(work, {"push", "-q", "-u", "origin", "main"});
  MustGit(repo.Root(), {"clone", "-q", "remote.git", "other"});
  const std::string other = JoinPath(repo.Root(), "other");
  MustGit(other, {"commit", "-q", "--allow-empty", "-m", "remote"});
  MustGit(other, {"push", "-q", "origin", "main"});
  // Here git learns of the first remote commit. The next one is pushed after this fetch, so the
  // repository does not know of it: the window must show ↓1, and ↓2 would mean that it had
  // fetched.
  MustGit(work, {"fetch", "-q", "origin"});
  MustGit(other, {"commit", "-q", "--allow-empty", "-m", "not fetched"});
  MustGit(other, {"push", "-q", "origin", "main"});
  // Two local commits give the ↑2. They are empty, because only their number counts.
  for (const char* subject : {"one", "two"}) MustGit(work, {"commit", "-q", "--allow-empty", "-m", subject});
  ASSERT_NE(Open(work), nullptr);
  EXPECT_EQ(Items(), Lines{"main (actuelle) — ↑2 ↓1 — " + Date(work, "main") + " — two"});
  // The test's own fetch above is not in this log, which holds the program's calls, so a single
  // match would fail the test.
  for (const GitCall& call : ReadGitCalls()) {
    EXPECT_EQ(std::count(call.args.begin(), call.args.end(), "fetch"), 0) << call;
    EXPECT_EQ(std::count(call.args.begin(), call.args.end(), "pull"), 0) << call;
  }
  Close();
}

TEST_F(Branches, ABranchMadeBeforeTheFirstCommit) {
  TempDir dir;
  const std::string work = dir / "neuf";
  CreateFolder(work);
  // The branch is named outright, so the tester's git settings for a first branch do not matter.
  MustGit(work, {"init", "-q", "-b", "main"});
  ASSERT_NE(Open(work), nullptr);
  EXPECT_EQ(Items(), Lines{"main (actuelle) — aucun commit"});
  SetText((*this)[NewField], "essai");
  // The list still has one line, not two: without a commit main exists only as the name in HEAD,
  // and switching replaces it.
  ASSERT_TRUE(PressUntil(Create, Lines{"essai (actuelle) — aucun commit"}));
  EXPECT_EQ(Head(work), "essai");
  EXPECT_TRUE(Close().boxes.empty());
}

TEST_F(Branches, DeletesAMergedBranchAfterItsQuestionAndKeepsAnUnmergedOne) {
  RepoWithRemote repo;
  const std::string& work = repo.Work();
  // autre gets a commit that main lacks, so git counts it as unmerged. fusionnee points at main's
  // own commit and can be deleted without loss.
  BranchWithFile(work, "autre", "x.txt", "x\n");
  MustGit(work, {"branch", "fusionnee"});
  ASSERT_NE(Open(work, [](const MessageBoxRecord& box) { return box.buttons.size() == 2 ? IDYES : IDOK; }), nullptr);
  const std::string date = Date(work, "main");
  Select(1);  // fusionnee
  const size_t calls = ReadGitCalls().size();
  Click((*this)[Delete]);
  // A deletion brings two boxes, the question and then git's result, so the second deletion ends
  // at four.
  ASSERT_TRUE(session_->WaitForBoxes(2));
  std::vector<MessageBoxRecord> boxes = session_->Boxes();
  EXPECT_EQ(boxes[0].title, "Git branch");
  EXPECT_EQ(boxes[0].text, "Supprimer la branche « fusionnee » ?");
  EXPECT_EQ(boxes[0].defaultButton, IDNO);
  // Only the beginning is compared, because the commit's short hash follows it and differs from
  // run to run.
  EXPECT_EQ(boxes[1].text.rfind("OK:\nDeleted branch fusionnee (was ", 0), 0u) << boxes[1];
  EXPECT_FALSE(HasBranch(work, "fusionnee"));
  // The small -d leaves the decision to git, which refuses a branch that is not merged.
  EXPECT_EQ(CallsSince(calls)[0], (Args{"branch", "-d", "--end-of-options", "fusionnee"}));
  // The list must have been read again before a line is selected, or the selection could be lost
  // when it is refilled.
  ASSERT_TRUE(WaitFor([&] { return Items().size() == 2; }));

  Select(0);  // autre
  Click((*this)[Delete]);
  ASSERT_TRUE(session_->WaitForBoxes(4));
  boxes = session_->Boxes();
  EXPECT_EQ(boxes[3].title, "Git branch");
  EXPECT_EQ(boxes[3].icon, IconKind::Error);
  // The beginning comes from git and the end from the program. What git writes between them is not
  // fixed here.
  EXPECT_EQ(boxes[3].text.rfind("Échec: \nerror: The branch 'autre' is not fully merged.", 0), 0u) << boxes[3];
  const std::string line = "La branche « autre » n’est pas fusionnée dans la branche actuelle : elle est gardée.";
  EXPECT_EQ(boxes[3].text.substr(boxes[3].text.size() - line.size()), line) << boxes[3];
  EXPECT_TRUE(HasBranch(work, "autre"));
  // Looks through the whole log of this test: the forced deletion is never tried, not even after
  // git's refusal.
  for (const Args& args : CallsSince(0)) EXPECT_EQ(std::count(args.begin(), args.end(), "-D"), 0);
  (void)date;
  Close();
}

// From the main window: owned by it, and after a new branch its chooser names that branch and
// its status is read again.
TEST(BranchesFromTheMainWindow, OwnedByItWhichFollowsEachChange) {
  StoredSettings settings;
  RepoWithRemote repo;
  // An untracked file gives the status list one line, which must still be there after the new
  // branch is made.
  repo.Write("neuf.txt", "x\n");
  LaunchOptions options;
  options.tail = " --repo \"" + repo.Work() + "\"";
  options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
  Session session(options);
  const HWND main = session.WaitForWindow({}, "Ferrovane — Git simplifié pour PureBasic");
  ASSERT_NE(main, nullptr);
  constexpr int kBranchesButton = 28, kChooser = 21, kStatus = 13;
  // Waits until the main window has read the branches, so that its chooser is filled before the
  // button is pressed.
  ASSERT_TRUE(WaitFor([&] { return ComboBoxItems(Control(main, kChooser)) == Lines{"main"}; }));
  EXPECT_EQ(Text(Control(main, kBranchesButton)), "Branches…");
  Click(Control(main, kBranchesButton));
  const HWND window = session.WaitForWindow({}, kTitle);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetWindow(window, GW_OWNER), main);
  EXPECT_FALSE(IsWindowEnabled(main)) << "the main window waits for it";
  const size_t before = ReadGitCalls().size();
  SetText(Control(window, NewField), "essai");
  Click(Control(window, Create));
  // The chooser changes while the branches window is still open, so the main window follows each
  // change and not just the closing.
  ASSERT_TRUE(WaitFor([&] { return ComboBoxItems(Control(main, kChooser)) == (Lines{"essai", "main"}); }));
  EXPECT_TRUE(WaitFor([&] { return Text(Control(main, kChooser)) == "essai"; })) << Text(Control(main, kChooser));
  EXPECT_EQ(ListViewItems(Control(main, kStatus)), Lines{"?? neuf.txt"});
  const std::vector<Args> calls = CallsSince(before);
  // Searched for anywhere in the new calls, since the listing of branches runs as well and the
  // order is not fixed.
  EXPECT_NE(std::find(calls.begin(), calls.end(), Args{"-c", "core.quotePath=false", "status", "--porcelain"}),
            calls.end()) << "the status read again";
  // The key goes to the list and not to the window itself, so Esc has to work wherever the focus
  // is inside it.
  PostKeyPress(Control(window, List), VK_ESCAPE);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(window); })) << "Esc closes it";
  // The main window has to take input again once the branches window is gone, before it is asked
  // to close.
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(main); }));
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(session.WaitForExit().boxes.empty());
}

}  // namespace
}  // namespace ferrovane::wine
