// The main window end to end: the real Ferrovane.exe opened with "--repo <folder>", its
// controls read and pressed by window messages, real git behind every button, real boxes.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "platform/text_win.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/cases/commit_conflict_fixture.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using Args = std::vector<std::string>;
using Lines = std::vector<std::string>;

// OpenChooser finds the dialog by this title as well as its class: the program's message boxes
// share the class "#32770", so the class alone would not tell them apart.
constexpr char kChooserTitle[] = "Choisir le répertoire du dépôt";
// Stands after "Échec: \n" in the "Git status" box. The first line is git's own error in English,
// so it matches only while git runs untranslated; the rest, after an empty line, is the program's
// advice.
constexpr char kNotARepository[] =
    "fatal: not a git repository (or any of the parent directories): .git\n\nCe dossier n’est pas un dépôt git : « Init "
    "repo » (ou l’outil « Git - Init ») en crée un.";
// No shell reads this argument, so the single quotes reach git and come back around each printed
// line. %(HEAD) prints "*" for the current branch and a blank for another, and lstrip=2 drops
// "refs/heads/": on main beside feature the lines are "' feature'" and "'*main'". One run thus
// gives both the names and the branch to select.
const Args kBranchList{"for-each-ref", "--format='%(HEAD)%(refname:lstrip=2)'", "refs/heads/"};
// Used twice over: as the arguments the window's own status run must have, and to run git directly
// for the lines its list must show. With core.quotePath off, letters beyond ASCII stay as they
// are, while a name with a blank is still quoted.
const Args kStatus{"-c", "core.quotePath=false", "status", "--porcelain"};
constexpr auto kWait = std::chrono::seconds(15);

// The control identifiers, as GetDlgCtrlID returns them. Their numeric order is not the creation
// order: InitButton is 23 yet is created right after RefreshButton, 14. The order of rows in
// kTable is the one that creation is checked against.
enum Number {
  RepoLabel = 10,
  RepoField = 11,
  RepoBrowse = 12,
  StatusList = 13,
  RefreshButton = 14,
  MessageLabel = 15,
  MessageField = 16,
  PushAfterCheck = 17,
  RemoteLabel = 18,
  RemoteField = 19,
  BranchLabel = 20,
  BranchChooser = 21,
  SaveDefaultsButton = 22,
  InitButton = 23,
  CommitButton = 24,
  PullButton = 25,
  PushButton = 26,
  HistoryButton = 27,
  BranchesButton = 28,
};

// Chooses the window class and style bits that ExpectKind demands. Button and Check share the
// class "Button" and differ only in their type bits.
enum class Kind { Label, Field, Button, Check, List, DropDown };

// One control of the window. Position and size are unscaled: the layout test multiplies them by
// the display's DPI over 96 before comparing. A null text skips the text check in the table loop,
// and the first values of those controls are checked one by one after it.
struct Row {
  int number;
  const char* name;
  Kind kind;
  int x, y, width, height;
  const char* text;  // nullptr: filled at opening
};

// The window as the user is promised it, in creation order, 96-DPI units.
const Row kTable[] = {
    {RepoLabel, "RepoLabel", Kind::Label, 10, 12, 60, 22, "Dépôt :"},
    {RepoField, "RepoField", Kind::Field, 80, 10, 480, 24, nullptr},
    {RepoBrowse, "RepoBrowse", Kind::Button, 570, 10, 100, 24, "Parcourir…"},
    {StatusList, "StatusList", Kind::List, 10, 46, 660, 250, nullptr},
    {RefreshButton, "RefreshButton", Kind::Button, 10, 302, 90, 26, "Rafraîchir"},
    {InitButton, "InitButton", Kind::Button, 110, 302, 90, 26, "Init repo"},
    {HistoryButton, "HistoryButton", Kind::Button, 210, 302, 90, 26, "Historique…"},
    {BranchesButton, "BranchesButton", Kind::Button, 310, 302, 90, 26, "Branches…"},
    {MessageLabel, "MessageLabel", Kind::Label, 10, 342, 100, 22, "Message :"},
    {MessageField, "MessageField", Kind::Field, 110, 340, 560, 24, nullptr},
    {PushAfterCheck, "PushAfterCheck", Kind::Check, 10, 372, 120, 22, "Pousser après"},
    {RemoteLabel, "RemoteLabel", Kind::Label, 150, 372, 60, 22, "Remote :"},
    {RemoteField, "RemoteField", Kind::Field, 210, 370, 120, 24, nullptr},
    {BranchLabel, "BranchLabel", Kind::Label, 340, 372, 60, 22, "Branche :"},
    {BranchChooser, "BranchChooser", Kind::DropDown, 400, 370, 150, 24, nullptr},
    {SaveDefaultsButton, "SaveDefaultsButton", Kind::Button, 560, 370, 110, 24, "Sauver défauts"},
    {CommitButton, "CommitButton", Kind::Button, 10, 410, 120, 30, "Add + Commit"},
    {PushButton, "PushButton", Kind::Button, 140, 410, 120, 30, "Push"},
    {PullButton, "PullButton", Kind::Button, 270, 410, 120, 30, "Pull"},
};

// Compared as a whole with the tips read from the window, so a missing tip, an extra one and a
// changed text each fail. Among the labels only RemoteLabel has a tip; RepoLabel, MessageLabel and
// BranchLabel must have none.
const std::map<int, std::string> kToolTips = {
    {RepoField, "Dossier du dépôt Git. Utilisez 'Parcourir…' pour le sélectionner."},
    {RepoBrowse, "Choisir le répertoire du dépôt."},
    {StatusList, "État des fichiers (git status --porcelain). Double-clic : voir les différences du fichier."},
    {RefreshButton, "Rafraîchir l’état du dépôt."},
    {InitButton, "Initialiser un dépôt Git ici (git init)."},
    {MessageField, "Message de commit."},
    {PushAfterCheck, "Activer pour pousser après le commit (git push)."},
    {RemoteField, "Nom du remote (ex: origin)."},
    {RemoteLabel, "Nom du remote par défaut."},
    {BranchChooser, "Branche cible (ex: main)."},
    {SaveDefaultsButton, "Sauver remote/branche comme valeurs par défaut."},
    {CommitButton, "git add -A puis git commit -m \"message\" (et push si coché)."},
    {PushButton, "Pousser la branche (git push)."},
    {PullButton, "Récupérer les changements distants (git pull)."},
    {HistoryButton, "Voir les commits de la branche."},
    {BranchesButton, "Créer une branche ou changer de branche."},
};

// The exact bytes of a settings file: UTF-8 mark, an empty line, then the [git] group with CR LF
// ends. It serves as input, for a file stored before the window opens, and as the expected result
// of "Sauver défauts", so a change of form here touches both. Empty values keep the blank after
// the sign: "remote = ".
std::string Settings(const std::string& remote, const std::string& branch) {
  return "\xEF\xBB\xBF\r\n[git]\r\nremote = " + remote + "\r\nbranch = " + branch + "\r\n";
}

// What git prints as the top level of the repository holding the folder: the text the window
// shows after its own "rev-parse --show-toplevel".
std::string TopLevelOf(const std::string& folder) {
  // Only line ends are taken off; a blank inside or at the end of the path would stay.
  std::string out = MustGit(folder, {"rev-parse", "--show-toplevel"});
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// Searching backwards from position 0 can match only at the very start, so a long text is not
// scanned for later occurrences.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// What one action made: the git runs and the boxes, in order.
struct Outcome {
  // Two separate lists, each in its own order. Nothing here tells whether a given box came before
  // or after a given run.
  std::vector<GitCall> calls;
  std::vector<MessageBoxRecord> boxes;
};

// Lets a failed check print every run and box of the action when the outcome is streamed after it,
// which usually shows at once which step was missing or extra.
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  os << o.calls.size() << " git call(s)";
  for (const auto& c : o.calls) os << "\n  " << c;
  os << "\n" << o.boxes.size() << " box(es)";
  for (const auto& b : o.boxes) os << "\n  " << b;
  return os;
}

// The part of a growing log that came after a count taken earlier. The count is capped at the
// present size, so a log that has become shorter since gives an empty list and not an iterator
// past the end.
template <typename T>
std::vector<T> Since(const std::vector<T>& all, size_t before) {
  return {all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end()};
}

// Ferrovane.exe showing its main window on a folder, its opening sequence over (branches listed,
// status read, any box answered).
class MainWindow {
 public:
  // Starts the program and returns only when its opening is over, so that a test's first action
  // cannot be mixed up with the opening's runs. A constructor cannot use the ASSERT macros, hence
  // the exceptions; when one is thrown the destructor below does not run, but the session already
  // made is still destroyed as a member.
  explicit MainWindow(const std::string& folder) {
    // Counted before the launch, because the program starts git runs while it opens. This order is
    // also why session_ is an optional filled in the body.
    const size_t callsBefore = ReadGitCalls().size();
    session_.emplace(Launch(folder));
    main_ = session_->WaitForWindow({}, kMainWindowTitle, kWait);
    if (!main_) throw std::runtime_error("no main window on " + folder);
    // The window shows before its controls and tips exist.
    if (!WaitFor([&] { return !ToolTipControlsOf(main_).empty(); })) throw std::runtime_error("no tool tips");
    tips_ = ToolTipControlsOf(main_).front();
    if (!Settle()) throw std::runtime_error("the opening did not end");
    opening_.calls = Since(ReadGitCalls(), callsBefore);
    opening_.boxes = session_->Boxes();
  }
  // A test that leaves early on a failed ASSERT may still have the modal folder chooser open, so
  // that is cancelled before the main window is asked to close. After a test's own Close the
  // program no longer runs and nothing is left to do.
  ~MainWindow() {
    if (!session_->Running()) return;
    for (HWND w : TopLevelWindows(session_->ProcessId()))
      if (IsFolderChooser(w)) PressCancel(w);
    Close();
  }
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND Main() const { return main_; }
  HWND operator[](int number) const { return Control(main_, number); }
  std::string TextOf(int number) const { return Text((*this)[number]); }
  // The opening's git runs (start-up's --version first) and boxes.
  const Outcome& Opening() const { return opening_; }

  // Does what starts an action, then waits until it has made at least that many git runs and
  // boxes and the window is back in its event loop.
  template <typename Action>
  Outcome Do(Action action, size_t calls, size_t boxes) {
    // Both counts are taken before the action, so whatever it causes, however fast, falls into the
    // returned part. The numbers asked for are lower bounds: more runs or boxes than expected end
    // up in the outcome too, which is why tests go on to check the exact sizes.
    const size_t callsBefore = ReadGitCalls().size();
    const size_t boxesBefore = session_->Boxes().size();
    action();
    // Needed before Settle, which alone could find the window idle before the posted event has had
    // its effect. The result is not looked at: after a timeout the lists are simply short, and the
    // caller's size checks report it. With 0 and 0 this passes at once and Settle does all the
    // waiting.
    WaitFor([&] {
      return ReadGitCalls().size() >= callsBefore + calls && session_->Boxes().size() >= boxesBefore + boxes;
    });
    Settle();
    return {Since(ReadGitCalls(), callsBefore), Since(session_->Boxes(), boxesBefore)};
  }
  // The counts say what to wait for. A commit with the push box checked needs 4 and 2: ls-files,
  // add, commit and push, then the commit's box and the push's.
  Outcome Press(int number, size_t calls, size_t boxes) {
    return Do([&] { Click((*this)[number]); }, calls, boxes);
  }

  // True once the window's thread is back waiting in its event loop. The proof is a message
  // posted to its tool-tip control: the thread takes it only when it waits for messages (not
  // when it drops queued input after a control event), and its effect can be read back. A box's
  // or the chooser's loop takes it too, hence none may be open; and the first may be taken just
  // before a control event that came meanwhile is handled, hence a second.
  bool Settle() {
    // Each round needs two pings taken with no dialog open around them. The result is false when a
    // dialog outlasts the wait, when a ping is not taken in time, or when fifty rounds each met a
    // dialog; the bound keeps a program that opens box after box from holding the test for ever.
    for (int round = 0; round < 50; ++round) {
      if (!WaitFor([&] { return !DialogOpen(); })) return false;
      if (!Ping()) return false;
      // A dialog that is open now may have taken the ping in its own message loop, which proves
      // nothing about the main one, so the round starts again.
      if (DialogOpen()) continue;
      if (!Ping()) return false;
      if (!DialogOpen()) return true;
    }
    return false;
  }

  // The folder chooser that a press on RepoBrowse opens.
  HWND OpenChooser() {
    // Gives null when the chooser does not show within kWait. The caller has to choose or cancel
    // before the next Settle can succeed, since Settle waits for all dialogs to be gone; that is
    // why tests close it inside a Do.
    Click((*this)[RepoBrowse]);
    return session_->WaitForWindow("#32770", kChooserTitle, kWait);
  }

  const RunResult& Close() {
    // Posted, so that the test does not wait inside the program's handling of the message; the
    // wait for the end of the process follows.
    PostMessageW(main_, WM_CLOSE, 0, 0);
    return session_->WaitForExit();
  }

 private:
  static LaunchOptions Launch(const std::string& folder) {
    LaunchOptions options;
    // A folder that ends with a backslash makes the tail end in \" here, which the usual argument
    // rules would read as an escaped quote. The test outside any repository passes such a folder
    // and expects it back unchanged in the field.
    options.tail = " --repo \"" + folder + "\"";  // Ferrovane drops every double quote
    // This variable can name an open project whose repository the program then uses, as the IDE
    // integration test shows. One inherited from the shell that runs the tests must not compete
    // with the folder given here.
    options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
    return options;
  }

  // Message boxes and the folder chooser both have the system's dialog class, so either one
  // counts. The main window and the conflicts window are not looked for here.
  bool DialogOpen() const {
    const auto windows = TopLevelWindows(session_->ProcessId());
    return std::any_of(windows.begin(), windows.end(), [](HWND w) { return HasClass(w, "#32770"); });
  }

  // The widest a tip may be: harmless to change, and read back without the thread's help.
  bool Ping() {
    // Every ping has a width of its own, 1001 for the first and 1002 for the next, so a value left
    // by an earlier ping cannot pass for the answer to this one.
    const LPARAM token = 1000 + ++pings_;
    PostMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, token);
    // A read that fails or gives up after 1000 ms counts as "not yet" and is repeated, so a busy
    // program delays the ping without hanging the test. The old width read too early differs from
    // the token and is likewise tried again.
    return WaitFor([&] {
      DWORD_PTR width = 0;
      return SendMessageTimeoutW(tips_, TTM_GETMAXTIPWIDTH, 0, 0, SMTO_NORMAL, 1000, &width) &&
             static_cast<LPARAM>(width) == token;
    });
  }

  std::optional<Session> session_;
  HWND main_ = nullptr;
  HWND tips_ = nullptr;
  int pings_ = 0;
  Outcome opening_;
};

// For a plain notice only: it demands a single OK button and the main window as owner, so a Yes/No
// question has to be checked field by field. The checks are not fatal, and the caller must have
// asserted the number of boxes before it indexes one.
void ExpectBox(const MessageBoxRecord& box, const MainWindow& w, const std::string& title, const std::string& text,
               IconKind icon) {
  EXPECT_EQ(box.title, title) << box;
  EXPECT_EQ(box.text, text) << box;
  EXPECT_EQ(box.icon, icon) << box;
  EXPECT_EQ(box.buttons, std::vector<int>{IDOK}) << box;
  EXPECT_EQ(box.owner, w.Main()) << box;
}

// Keeps the order of the runs and drops their folder and owner window, which tests check
// separately where they matter.
std::vector<Args> ArgsOf(const std::vector<GitCall>& calls) {
  std::vector<Args> args;
  for (const auto& c : calls) args.push_back(c.args);
  return args;
}

// Runs that start side by side, in whatever order they reached git.
std::multiset<Args> ArgsSet(const std::vector<GitCall>& calls) {
  // A multiset, because the same run may be expected twice: two refreshes give the status and the
  // branch listing two times each. The vector is named so that both iterators come from the same
  // object; two calls of ArgsOf would give iterators of two different temporaries.
  const std::vector<Args> args = ArgsOf(calls);
  return {args.begin(), args.end()};
}

// The fixture of all the tests below; the aliases only give each group its own suite name. Members
// are made before SetUp and destroyed after the test's body, so settings_ outlives every
// StoredSettings and MainWindow that a test declares itself.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearGitCalls(); }
  StoredSettings settings_;  // no settings file unless a test writes one
};

// ---------------------------------------------------------------------------------------------
// Layout

void ExpectKind(HWND c, Kind kind, const std::string& name) {
  // Checks what a user can do with a control through its class and styles, then, for every kind,
  // that it is visible and enabled. Tab stops are demanded of everything but labels, and the
  // keyboard test relies on the same division.
  const LONG_PTR style = Style(c);
  const LONG_PTR ex = GetWindowLongPtrW(c, GWL_EXSTYLE);
  switch (kind) {
    case Kind::Label:
      EXPECT_EQ(ClassName(c), "Static") << name;
      EXPECT_EQ(style & SS_TYPEMASK, SS_LEFT) << name;
      EXPECT_TRUE(style & SS_NOPREFIX) << name << ": an ampersand shows as itself";
      EXPECT_FALSE(style & WS_TABSTOP) << name;
      break;
    case Kind::Field:
      EXPECT_EQ(ClassName(c), "Edit") << name;
      // Without this style typing would stop at the field's visible width.
      EXPECT_TRUE(style & ES_AUTOHSCROLL) << name;
      EXPECT_FALSE(style & ES_MULTILINE) << name;
      EXPECT_TRUE(ex & WS_EX_CLIENTEDGE) << name;
      // 1024 × 1024 characters. An edit control whose limit is never set lets the user enter
      // 32,767.
      EXPECT_EQ(SendMessageW(c, EM_GETLIMITTEXT, 0, 0), 1048576) << name;
      break;
    case Kind::Button:
      EXPECT_EQ(ClassName(c), "Button") << name;
      // Keyboard handling may give the button that has the focus the default-button style, so both
      // push-button types are accepted.
      EXPECT_TRUE((style & BS_TYPEMASK) == BS_PUSHBUTTON || (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) << name;
      break;
    case Kind::Check:
      EXPECT_EQ(ClassName(c), "Button") << name;
      EXPECT_EQ(style & BS_TYPEMASK, BS_AUTOCHECKBOX) << name;
      EXPECT_FALSE(style & BS_LEFTTEXT) << name << ": the text stands right of the box";
      break;
    case Kind::List:
      // A list view of one column without a header: it asks the window for the lines it draws.
      EXPECT_EQ(ClassName(c), "SysListView32") << name;
      EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT) << name;
      EXPECT_TRUE(style & LVS_NOCOLUMNHEADER) << name;
      EXPECT_TRUE(style & LVS_SINGLESEL) << name;
      EXPECT_FALSE(style & (WS_HSCROLL | LVS_SORTASCENDING | LVS_SORTDESCENDING)) << name;
      // Column 1 would be the second column; asking for the width of a column that does not exist
      // gives 0.
      EXPECT_EQ(Send(c, LVM_GETCOLUMNWIDTH, 1, 0), 0) << name << ": one column";
      EXPECT_TRUE(ex & WS_EX_CLIENTEDGE) << name;
      break;
    case Kind::DropDown:
      EXPECT_EQ(ClassName(c), "ComboBox") << name;
      // The three combo box types are the values 1, 2 and 3 in the two lowest bits, so they are
      // masked and compared; testing for a single bit would also accept another type. Without
      // CBS_SORT below, the items keep the order in which the program adds them.
      EXPECT_EQ(style & 3, CBS_DROPDOWNLIST) << name;
      EXPECT_FALSE(style & CBS_SORT) << name;
      break;
  }
  if (kind != Kind::Label) {
    EXPECT_TRUE(style & WS_TABSTOP) << name;
  }
  EXPECT_TRUE(IsWindowVisible(c)) << name;
  EXPECT_TRUE(IsWindowEnabled(c)) << name;
}

using MainWindowLayout = MainWindowTest;

// Opens the window once at each DPI and compares it with kTable, then checks the first values and
// the tips. The repository is clean and no settings file exists, so everything shown comes from
// the program's defaults and from git.
TEST_F(MainWindowLayout, FollowsTheTableScaledByTheDisplayDpi) {
  RepoWithRemote repo(false);
  for (const int dpi : {96, 144}) {
    SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
    // At 144 DPI the factor is 1.5: the client area of 680 × 520 becomes 1020 × 780, and RepoField
    // goes from x 80, width 480 to x 120, width 720. All measures in the table are even, so no
    // rounding comes into play at this DPI.
    auto scale = [dpi](int v) { return MulDiv(v, dpi, 96); };
    // Declared before the window, so that the setting is in place when the program starts; at the
    // end of each round the window is closed first, and the setting goes after it.
    DisplayDpiSetting setting(dpi);
    MainWindow w(repo.Work());

    EXPECT_EQ(Text(w.Main()), kMainWindowTitle);
    const LONG_PTR frame = Style(w.Main());
    // WS_CAPTION consists of two bits, the border and the dialog frame. Comparing with the whole
    // mask fails when only one is set, which a test for "not zero" would let pass.
    EXPECT_EQ(frame & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    EXPECT_FALSE(frame & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) << "fixed size, close box only";
    const RECT client = ClientRect(w.Main());
    // A client rectangle starts at 0, 0, so right and bottom are its width and height.
    EXPECT_EQ(client.right, scale(680));
    EXPECT_EQ(client.bottom, scale(520));
    const RECT outer = ScreenRect(w.Main());
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2)
        << "centred, frame included";
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);

    std::vector<int> created;
    for (HWND c : Children(w.Main())) created.push_back(GetDlgCtrlID(c));
    std::vector<int> tableOrder;
    for (const Row& row : kTable) tableOrder.push_back(row.number);
    // Comparing the whole lists also catches a control that the table does not have, and a change
    // of order that would alter the Tab sequence.
    EXPECT_EQ(created, tableOrder) << "one control per row, created in table order";

    for (const Row& row : kTable) {
      const std::string name = row.name;
      HWND c = w[row.number];
      ASSERT_NE(c, nullptr) << name;
      ExpectKind(c, row.kind, name);
      const RECT r = RectInParent(c);
      EXPECT_EQ(r.left, scale(row.x)) << name;
      EXPECT_EQ(r.top, scale(row.y)) << name;
      EXPECT_EQ(r.right - r.left, scale(row.width)) << name;
      EXPECT_EQ(r.bottom - r.top, scale(row.height)) << name;
      if (row.text) {
        EXPECT_EQ(Text(c), row.text) << name;
      }
    }

    // First values: no settings file, a clean tree on branch main.
    EXPECT_EQ(w.TextOf(RepoField), TopLevelOf(repo.Work()));
    EXPECT_EQ(w.TextOf(MessageField), "");
    EXPECT_EQ(w.TextOf(RemoteField), "origin");
    EXPECT_EQ(ComboBoxItems(w[BranchChooser]), Lines{"main"});
    EXPECT_EQ(ComboBoxSelection(w[BranchChooser]), 0);
    EXPECT_EQ(w.TextOf(BranchChooser), "main");
    EXPECT_TRUE(IsChecked(w[PushAfterCheck]));
    EXPECT_EQ(ListViewItems(w[StatusList]), Lines{}) << "a clean tree lists nothing";
    EXPECT_TRUE(w.Opening().boxes.empty()) << "a clean tree shows no box";

    std::map<int, std::string> tips;
    // A second tip for the same control makes emplace fail and is reported here; the comparison of
    // the maps afterwards could not see it.
    for (const ToolTip& tip : ToolTipsOf(w.Main())) {
      EXPECT_TRUE(tips.emplace(GetDlgCtrlID(tip.tool), tip.text).second) << "two tips for " << GetDlgCtrlID(tip.tool);
    }
    EXPECT_EQ(tips, kToolTips);
  }
}

using MainWindowKeyboard = MainWindowTest;

TEST_F(MainWindowKeyboard, TabAndShiftTabCycleInCreationOrderAndCtrlASelectsAFieldsText) {
  RepoWithRemote repo(false);
  MainWindow w(repo.Work());
  // Presses Tab the given number of times and returns where the focus went. The key goes to the
  // control that has the focus, or to the window itself while none has it, and each step waits for
  // the focus to move before the next key is posted.
  auto tabs = [&](int count) {
    std::vector<int> visited;
    for (int i = 0; i < count; ++i) {
      const HWND before = FocusOf(w.Main());
      PostKeyPress(before ? before : w.Main(), VK_TAB);
      visited.push_back(GetDlgCtrlID(WaitForFocusChange(w.Main(), before)));
      w.Settle();  // a field, the list or the chooser taking or losing the focus raises an event
    }
    return visited;
  };
  // Fifteen controls take the focus, being the nineteen rows less the four labels; the sixteenth
  // press must come back to RepoField. The backward run starts from there, and its fifteen presses
  // end on it again.
  const std::vector<int> forward{RepoField,      RepoBrowse,     StatusList,  RefreshButton,  InitButton,
                                 HistoryButton,  BranchesButton, MessageField, PushAfterCheck, RemoteField,
                                 BranchChooser,  SaveDefaultsButton, CommitButton, PushButton, PullButton, RepoField};
  EXPECT_EQ(tabs(16), forward) << "labels take no focus; Tab on the last goes to the first";
  {
    // A posted Tab carries no word of Shift, so the key's state has to be set for the program's
    // thread as well. The block ends it before the Ctrl+A step.
    ShiftHeld shift(w.Main());
    ASSERT_TRUE(shift.Attached());
    const std::vector<int> backward{PullButton,  PushButton,     CommitButton, SaveDefaultsButton, BranchChooser,
                                    RemoteField, PushAfterCheck, MessageField, BranchesButton,     HistoryButton,
                                    InitButton,  RefreshButton,  StatusList,   RepoBrowse,         RepoField};
    EXPECT_EQ(tabs(15), backward) << "Shift+Tab on the first goes to the last";
  }

  SetText(w[MessageField], "deux mots");
  // An empty selection after the second character, so that the 0 to 9 found below ("deux mots" has
  // nine characters) can only come from the key.
  SendMessageW(w[MessageField], EM_SETSEL, 2, 2);
  w.Settle();
  // Character code 1 is what Ctrl+A produces.
  PostMessageW(w[MessageField], WM_CHAR, 1, 1);
  EXPECT_TRUE(WaitFor([&] { return SelectionOf(w[MessageField]) == EditSelection{0, 9}; }));
}

// ---------------------------------------------------------------------------------------------
// Opening

Lines LinesOf(const std::string& text) {
  // Splits at LF. A final LF adds no empty line and a last line without one is kept: "a\nb\n" and
  // "a\nb" both give "a" and "b". An empty text gives no lines, while an empty line in the middle
  // stays.
  Lines lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t lf = text.find('\n', start);
    const size_t end = lf == std::string::npos ? text.size() : lf;
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

using MainWindowOpening = MainWindowTest;

// Everything is written before the direct status run whose lines the window must repeat. The new
// folder src is empty, so git does not list it. The changed tracked file comes first because git
// prints changes ahead of untracked files, and its leading blank would be lost if the program
// trimmed the output.
TEST_F(MainWindowOpening, OnASubfolderShowsTheTopLevelWithItsBranchesAndStatus) {
  RepoWithRemote repo(false);
  MustGit(repo.Work(), {"branch", "feature"});
  const std::string sub = repo / "src";
  CreateFolder(sub);
  repo.Write("readme.txt", "changed\n");  // " M readme.txt": a line that starts with a blank
  repo.Write(std::string(200, 'w') + ".txt", "wider than the list");
  for (char c = 'a'; c <= 'z'; ++c) repo.Write(std::string(1, c) + ".txt", "more lines than the list shows");
  repo.Write("données été.pb", "a name with letters beyond ASCII and a blank");
  repo.Write("données.pb", "and one without the blank");
  const Lines porcelain = LinesOf(MustGit(repo.Work(), kStatus));
  ASSERT_EQ(porcelain.front(), " M readme.txt");
  ASSERT_EQ(std::count(porcelain.begin(), porcelain.end(), "?? données.pb"), 1) << "as written";
  ASSERT_EQ(std::count(porcelain.begin(), porcelain.end(), "?? \"données été.pb\""), 1) << "quoted for its blank";

  MainWindow w(sub);
  EXPECT_EQ(w.TextOf(RepoField), TopLevelOf(sub));
  EXPECT_EQ(ListViewItems(w[StatusList]), porcelain) << "one line per porcelain line, leading blank kept";
  EXPECT_TRUE(Style(w[StatusList]) & WS_VSCROLL) << "lines that do not fit scroll vertically";
  EXPECT_FALSE(Style(w[StatusList]) & WS_HSCROLL) << "a wide line is cut off, not scrolled";
  EXPECT_EQ(ComboBoxItems(w[BranchChooser]), (Lines{"feature", "main"}));
  EXPECT_EQ(w.TextOf(BranchChooser), "main");
  EXPECT_TRUE(w.Opening().boxes.empty());

  const auto& calls = w.Opening().calls;
  ASSERT_EQ(calls.size(), 4u);
  // The status, the branches, the top-level lookup and git's presence check start at once, all
  // but the check in the folder named: any of them may reach git first.
  const Args version{"--version"}, topLevel{"rev-parse", "--show-toplevel"};
  std::multiset<Args> seen;
  for (const GitCall& c : calls) {
    seen.insert(c.args);
    if (c.args != version) {
      EXPECT_TRUE(SamePath(c.folder, sub)) << c;
    }
  }
  EXPECT_EQ(seen, std::multiset<Args>({version, topLevel, kBranchList, kStatus}));
}

TEST_F(MainWindowOpening, OutsideAnyRepositoryKeepsTheFolderAndOffersMainAndMaster) {
  TempDir plain;
  const std::string folder = plain.Path() + "\\";
  MainWindow w(folder);
  EXPECT_EQ(w.TextOf(RepoField), folder) << "the folder as given";
  EXPECT_EQ(ComboBoxItems(w[BranchChooser]), (Lines{"main", "master"}));
  EXPECT_EQ(w.TextOf(BranchChooser), "main");
  EXPECT_EQ(ListViewItems(w[StatusList]), Lines{});
  const auto& boxes = w.Opening().boxes;
  ASSERT_EQ(boxes.size(), 1u);
  ExpectBox(boxes[0], w, "Git status", std::string("Échec: \n") + kNotARepository, IconKind::Error);
}

// The stored branch is selected when HEAD names none of the branches.
TEST_F(MainWindowOpening, SelectsTheStoredBranchByNameWithoutRegardToCase) {
  RepoWithRemote repo(false);
  MustGit(repo.Work(), {"branch", "dev"});
  // A detached HEAD marks no branch as current in the listing; on a branch, that one would be
  // selected and the stored name would not count. "DEV" then finds index 0 of "dev" and "main",
  // and the chooser shows the name as git has it. A name not in the list, or an empty one, selects
  // nothing.
  MustGit(repo.Work(), {"checkout", "-q", "--detach"});
  struct Case {
    const char* stored;
    int selected;
    const char* shown;
  } cases[] = {{"DEV", 0, "dev"}, {"absent", -1, ""}, {"", -1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("stored branch \"") + c.stored + "\"");
    // Has to come before the window, which shows the stored values as soon as it has opened.
    StoredSettings stored(Settings("amont", c.stored));
    MainWindow w(repo.Work());
    EXPECT_EQ(ComboBoxItems(w[BranchChooser]), (Lines{"dev", "main"}));
    EXPECT_EQ(ComboBoxSelection(w[BranchChooser]), c.selected);
    EXPECT_EQ(w.TextOf(BranchChooser), c.shown);
    EXPECT_EQ(w.TextOf(RemoteField), "amont");
  }
}

// Listing refs/heads/ gives real branches only, whereas "git branch" would add a line in brackets
// for the detached HEAD. With no stored branch either, nothing may be selected.
TEST_F(MainWindowOpening, OnADetachedHeadOffersOnlyRealBranches) {
  RepoWithRemote repo(false);
  MustGit(repo.Work(), {"branch", "dev"});
  MustGit(repo.Work(), {"checkout", "-q", "--detach", "main"});
  StoredSettings stored(Settings("origin", ""));
  MainWindow w(repo.Work());
  EXPECT_EQ(ComboBoxItems(w[BranchChooser]), (Lines{"dev", "main"}));
  EXPECT_EQ(ComboBoxSelection(w[BranchChooser]), -1);
}

// The branch the repository is on, learned from the branch listing the window makes anyway: at
// opening, after a refresh (which lists the branches beside the status), for a chosen folder.
TEST_F(MainWindowOpening, SelectsTheBranchTheRepositoryIsOnAtOpeningAfterARefreshAndForAChosenFolder) {
  // The three repository states are made by git outside the window, so the chooser can only know
  // of them through its own listing. The stored "main" exists in each repository, so falling back
  // to it would show as a wrong selection.
  RepoWithRemote repo(false);
  MustGit(repo.Work(), {"checkout", "-q", "-b", "essai"});
  RepoWithRemote other;
  MustGit(other.Work(), {"checkout", "-q", "-b", "feature"});
  StoredSettings stored(Settings("origin", "main"));
  MainWindow w(repo.Work());
  EXPECT_EQ(ComboBoxItems(w[BranchChooser]), (Lines{"essai", "main"}));
  EXPECT_EQ(w.TextOf(BranchChooser), "essai") << "not the stored main";

  MustGit(repo.Work(), {"checkout", "-q", "main"});
  MustGit(repo.Work(), {"branch", "nouvelle"});
  Outcome o = w.Press(RefreshButton, 2, 0);
  EXPECT_EQ(ArgsSet(o.calls),
            (std::multiset<Args>{kStatus, kBranchList}))
      << o;
  EXPECT_EQ(ComboBoxItems(w[BranchChooser]), (Lines{"essai", "main", "nouvelle"}));
  EXPECT_EQ(w.TextOf(BranchChooser), "main");

  HWND chooser = w.OpenChooser();
  ASSERT_NE(chooser, nullptr);
  o = w.Do([&] { ChooseInFolderChooser(chooser, other.Work()); }, 1, 0);
  EXPECT_EQ(ArgsOf(o.calls), std::vector<Args>{kBranchList}) << "no run of its own: " << o;
  EXPECT_EQ(ComboBoxItems(w[BranchChooser]), (Lines{"feature", "main"}));
  EXPECT_EQ(w.TextOf(BranchChooser), "feature");

  // The selection made without the user's help must also be what the push uses. feature was
  // created at the only commit, hence the remote's single "first".
  o = w.Press(PushButton, 1, 1);
  ASSERT_EQ(o.calls.size(), 1u) << o;
  EXPECT_EQ(o.calls[0].args, (Args{"push", "origin", "feature"})) << "the chooser's branch, no lookup";
  ASSERT_EQ(o.boxes.size(), 1u) << o;
  EXPECT_EQ(o.boxes[0].icon, IconKind::Information) << o.boxes[0];
  EXPECT_EQ(other.RemoteLog("feature"), Lines{"first"});
}

// The index of the list view's selected line, -1 when none is.
LRESULT SelectedLine(HWND list) { return Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED); }

TEST_F(MainWindowOpening, ALetterTypedInTheListSelectsTheNextLineThatBeginsWithIt) {
  RepoWithRemote repo(false);
  repo.Write("readme.txt", "changed\n");
  repo.Write("a.txt", "new");
  repo.Write("b.txt", "new");
  MainWindow w(repo.Work());
  const HWND list = w[StatusList];
  ASSERT_EQ(ListViewItems(list), (Lines{" M readme.txt", "?? a.txt", "?? b.txt"}));
  EXPECT_EQ(SelectedLine(list), -1) << "nothing is selected at opening";

  // Nothing is selected yet, so the search passes " M readme.txt" and stops at the first line that
  // begins with "?", index 1 and not 2.
  PostMessageW(list, WM_CHAR, L'?', 1);
  EXPECT_TRUE(WaitFor([&] { return SelectedLine(list) == 1; })) << SelectedLine(list);
  PostMessageW(list, WM_CHAR, L'x', 1);
  Send(w.Main(), WM_NULL, 0, 0);  // the letter has been handled once the window answers
  EXPECT_EQ(SelectedLine(list), 1) << "no line begins with x: the selection stays";
}

// ---------------------------------------------------------------------------------------------
// Buttons

// A control event as the control itself would raise it.
void PostNotification(HWND control, WORD code) {
  // Posted to the parent as WM_COMMAND, with the identifier in the low word, the code in the high
  // word and the handle beside them. Being posted, it takes its turn behind events posted earlier,
  // which the tests of ignored events rely on.
  PostMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
               reinterpret_cast<LPARAM>(control));
}

using MainWindowRefresh = MainWindowTest;

TEST_F(MainWindowRefresh, ShowsTheFieldsFolderAndKeepsTheOldLinesWhenGitFails) {
  RepoWithRemote repo(false);
  repo.Write("a.txt", "a");
  MainWindow w(repo.Work());
  ASSERT_EQ(ListViewItems(w[StatusList]), Lines{"?? a.txt"});

  TempDir plain;
  SetText(w[RepoField], plain.Path());
  // In a folder without a repository the status and the branch listing both fail, yet only one box
  // may show.
  Outcome o = w.Press(RefreshButton, 2, 1);
  ASSERT_EQ(o.calls.size(), 2u) << o;
  EXPECT_EQ(ArgsSet(o.calls),
            (std::multiset<Args>{kStatus, kBranchList}))
      << "the branches beside the status: " << o;
  for (const GitCall& c : o.calls) EXPECT_TRUE(SamePath(c.folder, plain.Path())) << c;
  ASSERT_EQ(o.boxes.size(), 1u) << o;
  ExpectBox(o.boxes[0], w, "Git status", std::string("Échec: \n") + kNotARepository, IconKind::Error);
  EXPECT_EQ(ListViewItems(w[StatusList]), Lines{"?? a.txt"}) << "a failed refresh keeps the lines";

  SetText(w[RepoField], repo.Work());
  repo.Write("b.txt", "b");
  o = w.Press(RefreshButton, 2, 0);
  EXPECT_EQ(ListViewItems(w[StatusList]), (Lines{"?? a.txt", "?? b.txt"})) << o;

  RemoveTree(repo / "a.txt");
  RemoveTree(repo / "b.txt");
  o = w.Press(RefreshButton, 2, 0);
  EXPECT_EQ(ListViewItems(w[StatusList]), Lines{}) << "a clean tree empties the list";
  EXPECT_TRUE(o.boxes.empty()) << o;
  EXPECT_EQ(o.calls.size(), 2u) << o;
}

using MainWindowInit = MainWindowTest;

// The runs are compared by position, unlike a refresh's, because the second depends on the first:
// init runs only after the lookup found no repository. The list and the chooser must go on showing
// the first repository.
TEST_F(MainWindowInit, InitialisesTheFieldsFolderAndRefreshesNothing) {
  RepoWithRemote repo(false);
  repo.Write("a.txt", "a");
  TempDir fresh;
  MainWindow w(repo.Work());
  SetText(w[RepoField], fresh.Path());
  Outcome o = w.Press(InitButton, 2, 1);
  ASSERT_EQ(o.calls.size(), 2u) << o;
  EXPECT_EQ(o.calls[0].args, (Args{"rev-parse", "--show-toplevel"})) << "no repository holds it yet";
  EXPECT_EQ(o.calls[1].args, (Args{"init", "-b", "main"})) << "the chosen branch";
  for (const GitCall& c : o.calls) EXPECT_TRUE(SamePath(c.folder, fresh.Path())) << c;
  ASSERT_EQ(o.boxes.size(), 1u) << o;
  EXPECT_EQ(o.boxes[0].title, "Git init");
  EXPECT_EQ(o.boxes[0].icon, IconKind::Information) << o.boxes[0];
  EXPECT_TRUE(
      StartsWith(o.boxes[0].text, "Répertoire initialisé comme dépôt Git.\nInitialized empty Git repository in "))
      << o.boxes[0];
  EXPECT_EQ(o.boxes[0].owner, w.Main());
  EXPECT_TRUE(IsDirectory(fresh / ".git"));
  EXPECT_EQ(ListViewItems(w[StatusList]), Lines{"?? a.txt"});
  EXPECT_EQ(ComboBoxItems(w[BranchChooser]), Lines{"main"});
  EXPECT_EQ(w.TextOf(BranchChooser), "main");

  // A folder that a repository holds already: nothing more runs, and the box says where it is.
  const std::string sub = repo / "src";
  CreateFolder(sub);
  SetText(w[RepoField], sub);
  o = w.Press(InitButton, 1, 1);
  EXPECT_EQ(ArgsOf(o.calls), (std::vector<Args>{{"rev-parse", "--show-toplevel"}})) << o;
  ASSERT_EQ(o.boxes.size(), 1u) << o;
  ExpectBox(o.boxes[0], w, "Git init", "Ce dossier est déjà dans un dépôt git : " + TopLevelOf(sub) + ".",
            IconKind::Information);
  EXPECT_FALSE(IsDirectory(JoinPath(sub, ".git")));
}

using MainWindowGitOwner = MainWindowTest;

// The credential manager's window belongs to ours once it shows: the runs its buttons make say
// so to git, while the opening's runs, started before the window exists, name no window.
TEST_F(MainWindowGitOwner, EachButtonsRunsNameTheWindowAndTheOpeningsNone) {
  RepoWithRemote repo;
  repo.Write("a.txt", "a");
  TempDir fresh;
  MainWindow w(repo.Work());
  ASSERT_EQ(w.Opening().calls.size(), 4u) << w.Opening();
  for (const GitCall& c : w.Opening().calls) EXPECT_EQ(c.ownerWindow, std::nullopt) << c;

  SetText(w[MessageField], "owned");
  struct Press {
    int button;
    size_t calls, boxes;
  } presses[] = {{RefreshButton, 2, 0}, {CommitButton, 4, 2}, {InitButton, 2, 1}};
  for (const Press& press : presses) {
    SCOPED_TRACE("control " + std::to_string(press.button));
    if (press.button == InitButton) SetText(w[RepoField], fresh.Path());
    const Outcome o = w.Press(press.button, press.calls, press.boxes);
    ASSERT_EQ(o.calls.size(), press.calls) << o;
    for (const GitCall& c : o.calls) EXPECT_EQ(c.ownerWindow, OwnedBy(w.Main())) << c;
  }
}

using MainWindowCommit = MainWindowTest;

TEST_F(MainWindowCommit, PushesAfterwardsOnlyWhileTheBoxIsChecked) {
  RepoWithRemote repo;
  repo.Write("a.txt", "a");
  MainWindow w(repo.Work());
  // The click flips the box, so the helper has to be called with the opposite of its present
  // state; with the present one the wait would fail. The ASSERT leaves only the lambda, not the
  // test.
  auto toggle = [&](bool checked) {
    PostMessageW(w[PushAfterCheck], BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return IsChecked(w[PushAfterCheck]) == checked; }));
    w.Settle();
  };

  // Blanks at both ends and between words, double quotes, a final backslash.
  const std::string message = "  deux  mots \"cités\" \\";
  toggle(false);
  SetText(w[MessageField], message);
  Outcome o = w.Press(CommitButton, 3, 1);
  EXPECT_EQ(ArgsOf(o.calls), (std::vector<Args>{{"-c", "core.quotePath=false", "ls-files", "-u", "--", ":/"}, {"-c", "core.quotePath=false", "add", "-A"}, {"-c", "core.quotePath=false", "commit", "-F", "-"}})) << o;
  for (const GitCall& c : o.calls) EXPECT_TRUE(SamePath(c.folder, repo.Work())) << c;
  ASSERT_EQ(o.boxes.size(), 1u) << o;
  EXPECT_EQ(o.boxes[0].title, "Git commit");
  EXPECT_EQ(o.boxes[0].icon, IconKind::Information) << o.boxes[0];
  EXPECT_TRUE(StartsWith(o.boxes[0].text, "OK:\n[main ")) << o.boxes[0];
  EXPECT_EQ(repo.RemoteLog(), Lines{}) << "not pushed";
  EXPECT_EQ(w.TextOf(MessageField), message) << "the message stays";
  EXPECT_EQ(ListViewItems(w[StatusList]), Lines{"?? a.txt"}) << "the list is not refreshed";

  toggle(true);
  repo.Write("b.txt", "b");
  SetText(w[MessageField], "second");
  o = w.Press(CommitButton, 4, 2);
  EXPECT_EQ(ArgsOf(o.calls), (std::vector<Args>{{"-c", "core.quotePath=false", "ls-files", "-u", "--", ":/"}, {"-c", "core.quotePath=false", "add", "-A"}, {"-c", "core.quotePath=false", "commit", "-F", "-"}, {"push", "origin", "main"}}))
      << o;
  ASSERT_EQ(o.boxes.size(), 2u) << o;
  EXPECT_EQ(o.boxes[0].title, "Git commit");
  EXPECT_TRUE(StartsWith(o.boxes[1].text, "OK:\nTo ")) << "git's report" << o.boxes[1];
  EXPECT_EQ(o.boxes[1].owner, w.Main()) << o.boxes[1];
  // The first commit and the unpushed one arrive together with the new one, newest first, since
  // nothing had been pushed until now.
  EXPECT_EQ(repo.RemoteLog(), (Lines{"second", message, "first"}));
}

TEST_F(MainWindowCommit, RefusesFilesThatStillHoldConflictMarkersThenMakesTheMergeOnceTheyAreGone) {
  ConflictingPull pull;
  MainWindow w(pull.Repo().Work());
  ASSERT_TRUE(IsChecked(w[PushAfterCheck]));
  SetText(w[MessageField], "fusion");
  // One run is only the minimum, as the conflicts window adds its own. So the test looks at the
  // first run and then makes sure that no run has "add" among its arguments, and does not count
  // them.
  Outcome o = w.Press(CommitButton, 1, 2);
  // The look at the index, then only the conflicts window's own read-only runs: nothing staged.
  ASSERT_FALSE(o.calls.empty()) << o;
  EXPECT_EQ(o.calls[0].args, kUnmergedArgs) << o;
  for (const Args& args : ArgsOf(o.calls))
    EXPECT_EQ(std::find(args.begin(), args.end(), "add"), args.end()) << o;
  ASSERT_EQ(o.boxes.size(), 2u) << o;
  ExpectBox(o.boxes[0], w, "Git commit", std::string(kUnresolvedStart) + "b.txt\nreadme.txt" + kUnresolvedEnd,
            IconKind::Error);
  // Then the offer of the conflicts window (Oui by default), which opens owned by this one.
  EXPECT_EQ(o.boxes[1].title, "Git commit");
  EXPECT_EQ(o.boxes[1].text, "Ouvrir la fenêtre des conflits ?");
  EXPECT_EQ(o.boxes[1].buttons, (std::vector<int>{IDYES, IDNO}));
  EXPECT_EQ(o.boxes[1].defaultButton, IDYES);
  EXPECT_EQ(o.boxes[1].owner, w.Main());
  HWND conflicts = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (conflicts = FindWindowW(nullptr, L"Ferrovane — Conflits")) != nullptr; }));
  EXPECT_EQ(GetWindow(conflicts, GW_OWNER), w.Main());
  // Closing and waiting for the handle to die comes before Settle, whose look for dialogs is by
  // class and would not wait for this window.
  PostMessageW(conflicts, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(conflicts); }));
  ASSERT_TRUE(w.Settle());
  EXPECT_EQ(pull.Repo().RemoteLog(), pull.RemoteBefore()) << "nothing pushed";
  // Unmerged entries are still in the index; staging the files would have replaced them with
  // ordinary ones.
  EXPECT_NE(MustGit(pull.Repo().Work(), {"ls-files", "-u"}), "") << "nothing staged";

  pull.Resolve("b.txt");
  pull.Resolve("readme.txt");
  o = w.Press(CommitButton, 4, 2);
  ASSERT_EQ(o.boxes.size(), 2u) << o;
  EXPECT_TRUE(StartsWith(o.boxes[0].text, "OK:\n[main ")) << o.boxes[0];
  EXPECT_TRUE(StartsWith(o.boxes[1].text, "OK:\nTo ")) << o.boxes[1];
  EXPECT_TRUE(pull.MergePushed("fusion"));
}

TEST_F(MainWindowCommit, RefusesAMessageOfSpacesBeforeAnyGitRun) {
  RepoWithRemote repo(false);
  repo.Write("a.txt", "a");
  MainWindow w(repo.Work());
  for (const char* message : {"", "   "}) {
    SCOPED_TRACE(std::string("message \"") + message + "\"");
    SetText(w[MessageField], message);
    const Outcome o = w.Press(CommitButton, 0, 1);
    EXPECT_TRUE(o.calls.empty()) << o;
    ASSERT_EQ(o.boxes.size(), 1u) << o;
    ExpectBox(o.boxes[0], w, "Commit", "Merci de saisir un message.", IconKind::Warning);
  }

  // A tab passes the program's check for blanks, so all three runs happen, and the refusal comes
  // from git, which strips all white space from a message. Its text in the box proves that the tab
  // was handed on.
  SetText(w[MessageField], "\t");
  // No push: a repository without a remote would ask for one.
  PostMessageW(w[PushAfterCheck], BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsChecked(w[PushAfterCheck]); }));
  const Outcome o = w.Press(CommitButton, 3, 1);
  ASSERT_GE(o.calls.size(), 3u) << o;
  EXPECT_EQ(o.calls[2].args, (Args{"-c", "core.quotePath=false", "commit", "-F", "-"})) << "only spaces count as blank";
  ASSERT_EQ(o.boxes.size(), 1u) << o;
  EXPECT_NE(o.boxes[0].text.find("empty commit message"), std::string::npos) << "git had the tab: " << o.boxes[0];
}

using MainWindowPushPull = MainWindowTest;

TEST_F(MainWindowPushPull, PassTheRemoteAndTheBranchAsOneArgumentEachAndLeaveOutEmptyOnes) {
  RepoWithRemote repo;
  // The tracking set up by -u is what lets the later cases run pull and push without any name.
  MustGit(repo.Work(), {"push", "-q", "-u", "origin", "main"});
  // A second clone pushes the commit "theirs", so that the first pull has something to bring. The
  // bare repository made below has a blank in its name, which shows that a remote is passed as one
  // argument.
  MustGit(repo.Root(), {"clone", "-q", "remote.git", "other"});
  const std::string other = repo.Root() + "\\other";
  WriteFileBytes(JoinPath(other, "theirs.txt"), "t\n");
  MustGit(other, {"add", "-A"});
  MustGit(other, {"commit", "-q", "-m", "theirs"});
  MustGit(other, {"push", "-q", "origin", "main"});
  MustGit(repo.Root(), {"init", "-q", "--bare", "-b", "main", "remote copy.git"});

  MainWindow w(repo.Work());
  struct Case {
    int button;
    const char* remote;
    bool branchSelected;  // "main", else none
    Args args;
    const char* title;
    const char* textStart;
  } cases[] = {
      {PullButton, "origin", true, {"-c", "core.quotePath=false", "pull", "origin", "main"}, "Git pull", "OK:\nUpdating "},
      {PullButton, "", false, {"-c", "core.quotePath=false", "pull"}, "Git pull", "OK:\nAlready up to date."},
      {PushButton, "../remote copy.git", true, {"push", "../remote copy.git", "main"}, "Git push", "OK:\n"},
      {PushButton, "origin", false, {"push", "origin"}, "Git push", "OK:\n"},
      {PushButton, "", false, {"push"}, "Git push", "OK:\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + std::string(" with remote \"") + c.remote + "\"" + (c.branchSelected ? " and main" : ""));
    SetText(w[RemoteField], c.remote);
    SelectComboBoxItem(w[BranchChooser], c.branchSelected ? 0 : -1);
    w.Settle();
    const Outcome o = w.Press(c.button, 1, 1);
    ASSERT_EQ(o.calls.size(), 1u) << o;
    EXPECT_EQ(o.calls[0].args, c.args);
    EXPECT_TRUE(SamePath(o.calls[0].folder, repo.Work())) << o;
    ASSERT_EQ(o.boxes.size(), 1u) << o;
    EXPECT_EQ(o.boxes[0].title, c.title);
    EXPECT_EQ(o.boxes[0].icon, IconKind::Information) << o.boxes[0];
    EXPECT_TRUE(StartsWith(o.boxes[0].text, c.textStart)) << o.boxes[0];
  }
  EXPECT_TRUE(PathExists(repo / "theirs.txt")) << "pulled";
  EXPECT_EQ(MustGit(repo.Root() + "\\remote copy.git", {"log", "--format=%s", "main"}), "theirs\nfirst\n");
}

// Values that would read as git options never reach git; a listed branch is pushed as git
// names it; blanks typed around a name are dropped; a message too long for Windows is refused.
using MainWindowHostile = MainWindowTest;

TEST_F(MainWindowHostile, NamesThatReadAsOptionsAreRefusedAndListedBranchesPushedAsNamed) {
  RepoWithRemote repo;
  MustGit(repo.Work(), {"push", "-q", "origin", "main"});
  // The listing prints this branch as "' '--force'". Taking off every quote would leave "--force",
  // which git reads as an option; only the outer pair belongs to the format.
  MustGit(repo.Work(), {"branch", "'--force"});
  // For git, --upload-pack names a program to run when fetching. The file "pwned" would appear in
  // the working folder if the value got that far.
  StoredSettings stored(Settings("--upload-pack=touch pwned", "main"));
  MainWindow w(repo.Work());
  EXPECT_EQ(ComboBoxItems(w[BranchChooser]), (Lines{"'--force", "main"}));
  EXPECT_EQ(w.TextOf(RemoteField), "--upload-pack=touch pwned");

  Outcome o = w.Press(PullButton, 0, 1);
  EXPECT_TRUE(o.calls.empty()) << o;
  ASSERT_EQ(o.boxes.size(), 1u) << o;
  ExpectBox(o.boxes[0], w, "Git pull", "Échec: \nNom de remote invalide : --upload-pack=touch pwned", IconKind::Error);
  EXPECT_FALSE(PathExists(repo / "pwned"));

  // The box names "-o" without the blank, so blanks are dropped before the name is judged; in the
  // other order the leading blank would hide the hyphen.
  SetText(w[RemoteField], " -o");
  w.Settle();
  o = w.Press(PushButton, 0, 1);
  EXPECT_TRUE(o.calls.empty()) << o;
  ASSERT_EQ(o.boxes.size(), 1u) << o;
  ExpectBox(o.boxes[0], w, "Git push", "Échec: \nNom de remote invalide : -o", IconKind::Error);

  SetText(w[RemoteField], " origin ");
  // Index 0 is "'--force": the quote sorts before the letters.
  SelectComboBoxItem(w[BranchChooser], 0);
  w.Settle();
  o = w.Press(PushButton, 1, 1);
  ASSERT_EQ(o.calls.size(), 1u) << o;
  EXPECT_EQ(o.calls[0].args, (Args{"push", "origin", "'--force"}));
  ASSERT_EQ(o.boxes.size(), 1u) << o;
  EXPECT_EQ(o.boxes[0].icon, IconKind::Information) << o.boxes[0];
  EXPECT_EQ(MustGit(repo.Remote(), {"for-each-ref", "--format=%(refname:short)"}), "'--force\nmain\n")
      << "a new branch of that name, nothing forced";
}

// Windows takes at most 32,767 characters on a command line. The 70,000 bytes built here are still
// more than 66,000 characters, so the message can only arrive by another way.
TEST_F(MainWindowHostile, AMessageBeyondWhatACommandLineHoldsIsCommittedWhole) {
  RepoWithRemote repo;
  repo.Write("a.txt", "a");
  MainWindow w(repo.Work());
  PostMessageW(w[PushAfterCheck], BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsChecked(w[PushAfterCheck]); }));
  std::string message = "long : ";
  while (message.size() < 70000) message += "é\"x\" \\ -n #" + std::to_string(message.size()) + " ";
  // Each piece above ends with a blank, and git strips white space from the end of a message; a
  // last word makes the exact comparison possible. The running size in each piece makes them all
  // different, so a lost or doubled part would show.
  message += "fin";
  SetText(w[MessageField], message);
  w.Settle();
  const Outcome o = w.Press(CommitButton, 3, 1);
  EXPECT_EQ(ArgsOf(o.calls), (std::vector<Args>{{"-c", "core.quotePath=false", "ls-files", "-u", "--", ":/"},
                                                {"-c", "core.quotePath=false", "add", "-A"},
                                                {"-c", "core.quotePath=false", "commit", "-F", "-"}}))
      << "the message on git's standard input, no run more";
  ASSERT_EQ(o.boxes.size(), 1u) << o;
  EXPECT_TRUE(StartsWith(o.boxes[0].text, "OK:\n[main ")) << o.boxes[0];
  // %B ends with the line end that git stores, and log adds one of its own.
  EXPECT_EQ(MustGit(repo.Work(), {"log", "-1", "--format=%B"}), message + "\n\n") << "whole";
}

using MainWindowSaveDefaults = MainWindowTest;

TEST_F(MainWindowSaveDefaults, StoresWhatTheFieldsShowOrSaysItCouldNot) {
  RepoWithRemote repo(false);
  MustGit(repo.Work(), {"branch", "dev"});
  MainWindow w(repo.Work());
  const std::string path = StoredSettings::Path();
  struct Case {
    const char* remote;
    int branch;  // index in ["dev", "main"]; -1: none selected
    std::string bytes;
  } cases[] = {{"amont é", 0, Settings("amont é", "dev")}, {"", -1, Settings("", "")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("remote \"") + c.remote + "\"");
    SetText(w[RemoteField], c.remote);
    SelectComboBoxItem(w[BranchChooser], c.branch);
    w.Settle();
    const Outcome o = w.Press(SaveDefaultsButton, 0, 1);
    EXPECT_TRUE(o.calls.empty()) << o;
    ASSERT_EQ(o.boxes.size(), 1u) << o;
    ExpectBox(o.boxes[0], w, "Préférences", "Valeurs par défaut enregistrées.", IconKind::Information);
    EXPECT_EQ(ReadFileBytes(path), c.bytes);
  }

  // The cases above have created the file, so it can be made read-only to force a failure. It must
  // keep the bytes of the last success, and the field must keep what was typed.
  ASSERT_TRUE(SetFileAttributesW(platform::ToWide(path).c_str(), FILE_ATTRIBUTE_READONLY));
  SetText(w[RemoteField], "autre");
  const Outcome o = w.Press(SaveDefaultsButton, 0, 1);
  ASSERT_EQ(o.boxes.size(), 1u) << o;
  ExpectBox(o.boxes[0], w, "Préférences", "Échec d'enregistrement.", IconKind::Error);
  EXPECT_EQ(ReadFileBytes(path), Settings("", ""));
  EXPECT_EQ(w.TextOf(RemoteField), "autre");
}

// ---------------------------------------------------------------------------------------------
// Folder chooser

using MainWindowBrowse = MainWindowTest;

TEST_F(MainWindowBrowse, AChosenFolderEndsWithOneBackslashAndItsBranchesComeWithItsCurrentOneSelected) {
  RepoWithRemote first(false);
  first.Write("a.txt", "a");
  RepoWithRemote second;
  MustGit(second.Work(), {"branch", "feature"});
  const std::string sub = second / "src";
  CreateFolder(sub);

  MainWindow w(first.Work());
  SetText(w[MessageField], "garde");
  w.Settle();
  HWND chooser = w.OpenChooser();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(GetWindow(chooser, GW_OWNER), w.Main());
  // Choosing a folder makes one run, the branch listing; no status is read, so the list still
  // shows the first repository below.
  Outcome o = w.Do([&] { ChooseInFolderChooser(chooser, sub); }, 1, 0);
  ASSERT_EQ(o.calls.size(), 1u) << o;
  EXPECT_EQ(o.calls[0].args, kBranchList);
  EXPECT_TRUE(SamePath(o.calls[0].folder, sub)) << o;
  EXPECT_TRUE(o.boxes.empty()) << o;
  EXPECT_EQ(w.TextOf(RepoField), sub + "\\") << "a folder below the top level stays as chosen";
  EXPECT_EQ(ComboBoxItems(w[BranchChooser]), (Lines{"feature", "main"}));
  EXPECT_EQ(ComboBoxSelection(w[BranchChooser]), 1);
  EXPECT_EQ(w.TextOf(BranchChooser), "main");
  EXPECT_EQ(ListViewItems(w[StatusList]), Lines{"?? a.txt"}) << "the old status stays until a refresh";
  EXPECT_EQ(w.TextOf(MessageField), "garde");
  EXPECT_EQ(w.TextOf(RemoteField), "origin");

  // With no branch selected the push names only the remote. It runs in the chosen subfolder, not
  // at the top level.
  SelectComboBoxItem(w[BranchChooser], -1);
  w.Settle();
  o = w.Press(PushButton, 1, 1);
  ASSERT_EQ(o.calls.size(), 1u) << o;
  EXPECT_EQ(o.calls[0].args, (Args{"push", "origin"})) << "the empty branch is left out";
  EXPECT_TRUE(SamePath(o.calls[0].folder, sub)) << o;

  chooser = w.OpenChooser();
  ASSERT_NE(chooser, nullptr);
  o = w.Do([&] { ChooseInFolderChooser(chooser, first.Work() + "\\"); }, 1, 0);
  EXPECT_EQ(w.TextOf(RepoField), first.Work() + "\\") << "one final backslash, not two";
  EXPECT_EQ(ComboBoxItems(w[BranchChooser]), Lines{"main"});
  EXPECT_EQ(ComboBoxSelection(w[BranchChooser]), 0);
}

TEST_F(MainWindowBrowse, CancelChangesNothing) {
  RepoWithRemote repo(false);
  repo.Write("a.txt", "a");
  MainWindow w(repo.Work());
  const std::string folder = w.TextOf(RepoField);
  HWND chooser = w.OpenChooser();
  ASSERT_NE(chooser, nullptr);
  // With nothing to wait for, Do goes straight to Settle, which returns once the chooser has
  // closed.
  const Outcome o = w.Do([&] { PressCancel(chooser); }, 0, 0);
  EXPECT_TRUE(o.calls.empty()) << o;
  EXPECT_TRUE(o.boxes.empty()) << o;
  EXPECT_EQ(w.TextOf(RepoField), folder);
  EXPECT_EQ(ComboBoxItems(w[BranchChooser]), Lines{"main"});
  EXPECT_EQ(ComboBoxSelection(w[BranchChooser]), 0);
  EXPECT_EQ(ListViewItems(w[StatusList]), Lines{"?? a.txt"});
}

// The chooser's view lists the content of the folder it starts on: each candidate folder holds
// a subfolder of its own name.
TEST_F(MainWindowBrowse, StartsOnTheFolderLastReadOrChosenNotOnTextTypedSince) {
  RepoWithRemote repo(false);
  CreateFolder(repo / "marker-opened");
  TempDir typed, chosen;
  CreateFolder(typed / "marker-typed");
  CreateFolder(chosen / "marker-chosen");
  MainWindow w(repo.Work());

  // Opens the chooser, reads which marker folder its view shows, and cancels, so that the chosen
  // folder stays as it was for the next call. The view may fill after the dialog appears, hence
  // the wait of up to five seconds; "none" means that no marker came.
  auto shownFirst = [&] {
    HWND chooser = w.OpenChooser();
    if (!chooser) return std::string("no chooser");
    std::string marker = "none";
    WaitFor(
        [&] {
          for (const std::string& name : FolderChooserItems(chooser))
            if (StartsWith(name, "marker-")) marker = name;
          return marker != "none";
        },
        std::chrono::seconds(5));
    w.Do([&] { PressCancel(chooser); }, 0, 0);
    return marker;
  };

  EXPECT_EQ(shownFirst(), "marker-opened") << "the top level found at opening";
  SetText(w[RepoField], typed.Path());
  EXPECT_EQ(shownFirst(), "marker-opened") << "typed text is not looked at";
  w.Press(CommitButton, 0, 1);  // an empty message: refused, but the field was read
  EXPECT_EQ(shownFirst(), "marker-typed");

  HWND chooser = w.OpenChooser();
  ASSERT_NE(chooser, nullptr);
  w.Do([&] { ChooseInFolderChooser(chooser, chosen.Path()); }, 1, 0);
  // Typing after a choice changes the field only. The start folder follows once an action reads
  // the field, as the refused commit did above.
  SetText(w[RepoField], typed.Path());
  EXPECT_EQ(shownFirst(), "marker-chosen");
}

// ---------------------------------------------------------------------------------------------
// Controls without an action, closing, and input while an action runs

using MainWindowInert = MainWindowTest;

TEST_F(MainWindowInert, LabelsTheListTheCheckBoxAndTheChooserRunNoActionAndCloseEndsTheProgram) {
  RepoWithRemote repo(false);
  MainWindow w(repo.Work());
  // The press on "Rafraîchir" comes last: once its status run is seen, every event before it has
  // been handled.
  const Outcome o = w.Do(
      [&] {
        for (int label : {RepoLabel, MessageLabel, RemoteLabel, BranchLabel}) PostNotification(w[label], STN_CLICKED);
        PostNotification(w[StatusList], LBN_SELCHANGE);
        PostNotification(w[StatusList], LBN_DBLCLK);
        // A real click, which flips the box as a user's would; the check below uses that to prove
        // it arrived. The other events in this list are only reported to the window.
        PostMessageW(w[PushAfterCheck], BM_CLICK, 0, 0);
        PostNotification(w[BranchChooser], CBN_DROPDOWN);
        PostNotification(w[BranchChooser], CBN_SELCHANGE);
        Click(w[RefreshButton]);
      },
      2, 0);
  EXPECT_EQ(ArgsSet(o.calls),
            (std::multiset<Args>{kStatus, kBranchList}))
      << o;
  EXPECT_TRUE(o.boxes.empty()) << o;
  EXPECT_FALSE(IsChecked(w[PushAfterCheck])) << "the click reached the check box";

  // Closed here so that the exit code can be checked; the destructor then finds the program ended
  // and returns.
  const RunResult& r = w.Close();
  EXPECT_FALSE(r.timedOut) << r;
  EXPECT_EQ(r.exitCode, 0u) << r;
}

using MainWindowBusy = MainWindowTest;

// Space on a button is input that presses it: it counts while the window waits, and is dropped
// when it comes while an action runs.
TEST_F(MainWindowBusy, AKeyPressWhileAnActionRunsIsDropped) {
  RepoWithRemote repo(false);
  MainWindow w(repo.Work());
  // Shows first that the key does press the button when the window waits. Otherwise the dropped
  // press in the next step would prove nothing.
  Outcome o = w.Do([&] { PostKeyPress(w[InitButton], VK_SPACE); }, 1, 1);
  EXPECT_EQ(ArgsOf(o.calls), (std::vector<Args>{{"rev-parse", "--show-toplevel"}}))
      << "Space presses a waiting window's button (and a repository is there already): " << o;

  o = w.Do(
      [&] {
        Click(w[RefreshButton]);
        PostKeyPress(w[InitButton], VK_SPACE);  // queued while the status runs
        Click(w[RefreshButton]);                // a posted event, no input: handled in its turn
      },
      4, 0);
  // Two refreshes make four runs. A key press that got through would add a "rev-parse" run and a
  // "Git init" box.
  EXPECT_EQ(ArgsSet(o.calls),
            (std::multiset<Args>{kStatus, kBranchList, kStatus, kBranchList}))
      << "two refreshes, the key press between them dropped: " << o;
  EXPECT_TRUE(o.boxes.empty()) << o;
}

// Each character makes the field raise a change event. If the window took that for an action it
// would drop the input queued behind it, and the field would end up with less than "abc".
TEST_F(MainWindowBusy, TypingIsNoActionAndLosesNoCharacters) {
  RepoWithRemote repo(false);
  MainWindow w(repo.Work());
  // Characters that arrive together, as a fast typist's or a pasting tool's do.
  for (wchar_t c : std::wstring(L"abc")) PostMessageW(w[MessageField], WM_CHAR, c, 1);
  EXPECT_TRUE(WaitFor([&] { return w.TextOf(MessageField) == "abc"; }, std::chrono::seconds(3)))
      << "got \"" << w.TextOf(MessageField) << "\"";
}

}  // namespace
}  // namespace ferrovane::wine
