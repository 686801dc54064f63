// The commit window end to end: the real Ferrovane.exe started with the arguments of the built
// tools file's commit tools, as the IDE starts them for an active source of a real repository
// (%FILE replaced by its path, the source's folder as the working folder, no project open); its
// controls read and pressed by window messages, real git behind it, a bare remote.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

#include "platform/text_win.h"
#include "tests/wine/cases/commit_window_fixture.h"
#include "tests/wine/cases/program_texts.h"

namespace ferrovane::wine {
namespace {

// The single line the list holds when the status reports no change; it stands in the list as an
// item, so the tests compare it with the whole list.
constexpr char kNothingToCommit[] = "Aucun changement à valider.";
using CommitWindow = CommitWindowTest;

// Compares the whole text, so it suits only boxes whose wording is fixed. A successful commit's
// report carries a hash that changes from run to run, and the tests check its beginning instead.
void ExpectBox(const MessageBoxRecord& box, const std::string& title, const std::string& text, IconKind icon) {
  EXPECT_EQ(box.title, title) << box;
  EXPECT_EQ(box.text, text) << box;
  EXPECT_EQ(box.icon, icon) << box;
  EXPECT_EQ(box.owner, nullptr) << box << ": as --commit shows it, the window is gone";
}

// ---------------------------------------------------------------------------------------------

TEST_F(CommitWindow, ThePushToolShowsWhatTheCommitHoldsThenCommitsTheTypedMessageAndPushes) {
  RepoWithRemote repo;
  // One tracked file changed and one untracked file added give the two wordings the list must
  // show. The accented name also checks that core.quotePath=false keeps git from escaping it.
  repo.Write("readme.txt", "changed\n");
  repo.Write("été.pb", "Debug 1\n");
  const std::string source = repo / "été.pb";
  ASSERT_NE(Open(kPushTool, source), nullptr);

  EXPECT_EQ(Text((*this)[RepoLabel]), "Dépôt :");
  EXPECT_EQ(Text((*this)[RepoText]), TopLevelOf(repo.Work()));
  EXPECT_EQ(Text((*this)[PushLine]), "Puis push vers « origin » / « main »");
  EXPECT_EQ(Text((*this)[ChangesLabel]), "Changements à valider :");
  // git's porcelain status prints tracked changes before untracked files, which fixes the order of
  // these two lines.
  EXPECT_EQ(ListViewItems((*this)[ChangesList]), (Lines{"modifié : readme.txt", "nouveau : été.pb"}))
      << "in words, names as written";
  EXPECT_EQ(ListViewChecks((*this)[ChangesList]), (std::vector<bool>{true, true})) << "every file chosen";
  EXPECT_EQ(Text((*this)[ChoiceLine]), "2 fichiers sur 2 seront validés.");
  EXPECT_TRUE(IsChecked((*this)[AllCheck]));
  EXPECT_EQ(ListViewSelection((*this)[ChangesList]), std::vector<int>{0}) << "the first line selected";
  EXPECT_EQ(Text((*this)[MessageLabel]), "Message :");
  EXPECT_EQ(Text((*this)[MessageField]), "");
  EXPECT_EQ(Text((*this)[Accept]), "OK");
  EXPECT_EQ(Text((*this)[Refuse]), "Annuler");
  // The button type is a number in the low bits of the style, not a flag, so it is masked out and
  // compared whole.
  EXPECT_EQ(Style((*this)[Accept]) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_TRUE(IsWindowEnabled((*this)[Accept]));
  EXPECT_FALSE(IsWindowVisible((*this)[PushAnyway])) << "there is something to commit";
  EXPECT_TRUE(FocusOn(MessageField));
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == window_; })) << "in front of the IDE that started it";
  EXPECT_EQ(GetWindow(window_, GW_OWNER), nullptr);

  // Quotes, a leading "-", a backslash and accents: the commit's subject. Ctrl+Enter commits.
  const std::string message = "-n \"vite\" \\ l’été";
  // The message reaches git through "commit -F -", on its standard input, so no command line ever
  // parses the "-n" or the quotes. Passed as an argument, a slip in quoting could split it or turn
  // it into an option.
  SetText((*this)[MessageField], message);
  PressCtrlEnter(MessageField);
  const RunResult& r = Exit();
  EXPECT_EQ(r.exitCode, 0u);
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git commit");
  // Only the start is compared, because the commit's hash follows the branch name.
  EXPECT_EQ(r.boxes[0].text.rfind("OK:\n[main ", 0), 0u) << r.boxes[0];
  EXPECT_EQ(r.boxes[0].owner, nullptr);
  // This text can be compared whole: the remote is given by a relative path and has no main yet,
  // so git reports a new branch without any hash.
  ExpectBox(r.boxes[1], "Git push", "OK:\nTo ../remote.git\n * [new branch]      main -> main", IconKind::Information);

  const auto calls = WithoutViewRuns(OperationCalls(3));
  // Three calls from the opening, then the check for unmerged files, the add, the commit and the
  // push make seven.
  ASSERT_EQ(calls.size(), 7u);
  for (const GitCall& c : calls) EXPECT_TRUE(SamePath(c.folder, repo.Work())) << c << ": the source's folder";
  // The list fixes the order after the opening: unmerged files are looked for before the add,
  // since staging a conflicted file would mark it as resolved.
  EXPECT_EQ(OperationArgs(3), PushToolRuns({kUnmerged, kAddAll, kCommit, {"push", "origin", "main"}}));
  EXPECT_EQ(Subjects(repo.Work()), (Lines{message, "first"}));
  EXPECT_EQ(repo.RemoteLog(), (Lines{message, "first"}));
}

// Leaves the field untouched and presses OK. The commit must still happen, under the subject
// "update", and the commit tool must stop there without a push.
TEST_F(CommitWindow, AnEmptyFieldCommitsUpdateAsTheCommandLineDoes) {
  RepoWithRemote repo(false);
  repo.Write("main.pb", "x\n");
  ASSERT_NE(Open(kCommitTool, repo / "main.pb"), nullptr);
  // The commit tool does not create the push controls at all, whereas the push tool creates
  // "Pousser quand même" and hides it while there is something to commit.
  EXPECT_EQ(Control(window_, PushLine), nullptr) << "no push, no push line";
  EXPECT_EQ(Control(window_, PushAnyway), nullptr);
  EXPECT_TRUE(FocusOn(MessageField));
  Click((*this)[Accept]);
  const RunResult& r = Exit();
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git commit");
  // This tool's opening has two calls, not three: with no push to announce, the current branch is
  // not looked up.
  EXPECT_EQ(OperationArgs(), (std::vector<Args>{kOpening[0], kOpening[1], kUnmerged, kAddAll, kCommit}));
  EXPECT_EQ(Subjects(repo.Work()), (Lines{"update", "first"}));
}

// Goes through three ways of closing the window with a message already typed. The same repository
// serves all three, which works because each pass must leave the work tree, the history and the
// remote as it found them.
TEST_F(CommitWindow, AnnulerEscAndTheCloseBoxCommitNothingAndShowNoBox) {
  RepoWithRemote repo;
  repo.Write("main.pb", "x\n");
  // The lambdas capture nothing, so they convert to plain function pointers; each receives the
  // window as its argument.
  const struct {
    const char* what;
    void (*press)(HWND window);
  } cases[] = {
      {"Annuler", [](HWND w) { Click(Control(w, Refuse)); }},
      {"Esc", [](HWND w) { PostKeyPress(Control(w, MessageField), VK_ESCAPE); }},
      {"the close box", [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The record of git calls is emptied on every pass; otherwise the second pass would also count
    // the first one's opening.
    ClearGitCalls();
    ASSERT_NE(Open(kPushTool, repo / "main.pb"), nullptr);
    ASSERT_TRUE(FocusOn(MessageField));
    SetText((*this)[MessageField], "jamais");
    c.press(window_);
    const RunResult& r = Exit();
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_TRUE(r.boxes.empty()) << r;
    EXPECT_EQ(OperationArgs(3), PushToolRuns());
    EXPECT_EQ(Subjects(repo.Work()), Lines{"first"});
    EXPECT_EQ(MustGit(repo.Work(), kStatus), "?? main.pb\n") << "nothing added either";
    EXPECT_TRUE(repo.RemoteLog().empty());
  }
}

// Opens both tools on a clean tree that is one commit ahead of the remote. The commit tool can
// only be cancelled, while the push tool offers a button that sends the existing commit.
TEST_F(CommitWindow, NothingToCommitDisablesOkAndThePushToolOffersThePushAlone) {
  RepoWithRemote repo;
  // Committed but not pushed: the tree is clean, the push has something to take.
  repo.Write("local.pb", "x\n");
  MustGit(repo.Work(), {"add", "local.pb"});
  MustGit(repo.Work(), {"commit", "-q", "-m", "local seul"});
  const std::string source = repo / "local.pb";

  {
    SCOPED_TRACE("the commit tool");
    ASSERT_NE(Open(kCommitTool, source), nullptr);
    EXPECT_EQ(ListViewItems((*this)[ChangesList]), Lines{kNothingToCommit});
    EXPECT_FALSE(IsWindowEnabled((*this)[Accept]));
    EXPECT_FALSE(IsWindowEnabled((*this)[MessageField]));
    EXPECT_TRUE(FocusOn(Refuse));
    // Enter reaches a disabled OK through the dialog manager all the same: it does nothing.
    PostKeyPress((*this)[Refuse], VK_RETURN);
    // Esc is posted after Enter and so is handled after it. If Enter had started a commit, a box
    // or further git calls would show up in the checks below.
    PostKeyPress((*this)[Refuse], VK_ESCAPE);
    const RunResult& r = Exit();
    EXPECT_TRUE(r.boxes.empty()) << r;
    // Only the opening's two calls are allowed here, which proves that Enter did not get as far as
    // the check for unmerged files.
    EXPECT_EQ(OperationArgs(), (std::vector<Args>{kOpening[0], kOpening[1]}));
  }
  {
    SCOPED_TRACE("the push tool");
    ClearGitCalls();
    ASSERT_NE(Open(kPushTool, source), nullptr);
    EXPECT_EQ(ListViewItems((*this)[ChangesList]), Lines{kNothingToCommit});
    EXPECT_EQ(Text((*this)[PushLine]), "Rien à valider : seul le push vers « origin » / « main » peut être lancé.");
    EXPECT_FALSE(IsWindowEnabled((*this)[Accept]));
    EXPECT_TRUE(IsWindowVisible((*this)[PushAnyway]));
    EXPECT_TRUE(IsWindowEnabled((*this)[PushAnyway]));
    EXPECT_EQ(Text((*this)[PushAnyway]), "Pousser quand même");
    EXPECT_TRUE(FocusOn(PushAnyway));
    Click((*this)[PushAnyway]);
    const RunResult& r = Exit();
    ASSERT_EQ(r.boxes.size(), 1u) << r;
    ExpectBox(r.boxes[0], "Git push", "OK:\nTo ../remote.git\n * [new branch]      main -> main", IconKind::Information);
    // The push follows the opening directly: with nothing to commit, the check for unmerged files,
    // the add and the commit are all left out.
    EXPECT_EQ(OperationArgs(3), PushToolRuns({{"push", "origin", "main"}}));
    EXPECT_EQ(repo.RemoteLog(), (Lines{"local seul", "first"}));
  }
}

// Starts the push tool in a folder outside any repository. The status failure must be the only
// thing shown, with a hint on how to create a repository, and the commit window must not appear
// even briefly behind the box.
TEST_F(CommitWindow, AFolderThatIsNoRepositoryShowsTheStatusFailureAndNoWindow) {
  TempDir plain;
  const std::string source = plain / "seul.pb";
  WriteFileBytes(source, "x\n");
  LaunchOptions options = ToolStart(kPushTool, source);
  bool windowSeen = false;
  // The callback runs while the box is open, the moment at which a commit window would be found
  // beside it. It finds the process from the box's own window, notes what it sees and then answers
  // as usual.
  options.answer = [&windowSeen](const MessageBoxRecord& box) {
    DWORD process = 0;
    GetWindowThreadProcessId(box.window, &process);
    if (FindTopLevel(process, {}, kCommitWindowTitle)) windowSeen = true;
    return DefaultAnswer(box);
  };
  const RunResult r = RunFerrovane(options);
  EXPECT_EQ(r.exitCode, 0u);
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  ExpectBox(r.boxes[0], "Git status",
            "Échec: \nfatal: not a git repository (or any of the parent directories): .git\n\n"
            "Ce dossier n’est pas un dépôt git : « Init repo » (ou l’outil « Git - Init ») en crée un.",
            IconKind::Error);
  EXPECT_FALSE(windowSeen);
  // All three opening calls are still recorded although the status fails, so the failure does not
  // spare the other two lookups; what matters is that nothing follows them.
  EXPECT_EQ(OperationArgs(3), PushToolRuns()) << "no add, no commit, no push";
}

// The push line names the branch the repository is on rather than the stored one, and the push
// after the commit takes it.
TEST_F(CommitWindow, ThePushToolNamesAndPushesTheBranchTheRepositoryIsOn) {
  RepoWithRemote repo;
  // The stored settings name main, so a new branch shows which of the two names the window and the
  // push really use.
  MustGit(repo.Work(), {"checkout", "-q", "-b", "essai"});
  repo.Write("essai.pb", "x\n");
  ASSERT_NE(Open(kPushTool, repo / "essai.pb"), nullptr);
  EXPECT_EQ(Text((*this)[PushLine]), "Puis push vers « origin » / « essai »");
  ASSERT_TRUE(FocusOn(MessageField));
  SetText((*this)[MessageField], "sur essai");
  Click((*this)[Accept]);
  const RunResult& r = Exit();
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  ExpectBox(r.boxes[1], "Git push", "OK:\nTo ../remote.git\n * [new branch]      essai -> essai", IconKind::Information);
  const std::vector<Args> args = OperationArgs(3);
  ASSERT_GE(args.size(), 4u);
  // Only the opening and the final push are compared in this test; the calls between them are
  // checked in full by the first test.
  EXPECT_EQ(std::vector<Args>(args.begin(), args.begin() + 3), PushToolRuns());
  EXPECT_EQ(args.back(), (Args{"push", "origin", "essai"}));
  EXPECT_EQ(repo.RemoteLog("essai"), (Lines{"sur essai", "first"}));
  EXPECT_TRUE(repo.RemoteLog("main").empty()) << "main is not pushed";
}

// ---------------------------------------------------------------------------------------------
// Layout

enum class Kind { Label, CutLabel, List, CheckList, Field, Button, CheckBox, Diff };

// One control's expected place and look. The number finds the control, the name only labels
// failures, and a null text skips both the text comparison and the table's width measurement.
struct Row {
  int number;
  const char* name;
  Kind kind;
  int x, y, width, height;
  const char* text;  // nullptr: filled at opening
};

// The push tool's window as it opens, in creation order, 96-DPI units; the diff view's two
// controls (placed by the view) lie in their area.
const Row kTable[] = {
    {RepoLabel, "RepoLabel", Kind::Label, 12, 12, 70, 20, "Dépôt :"},
    {RepoText, "RepoText", Kind::CutLabel, 86, 12, 622, 20, nullptr},
    {PushLine, "PushLine", Kind::CutLabel, 12, 38, 696, 20, nullptr},
    {ChangesLabel, "ChangesLabel", Kind::Label, 12, 64, 620, 20, "Changements à valider :"},
    {AllCheck, "AllCheck", Kind::CheckBox, 638, 64, 70, 20, "Tout"},
    {ChangesList, "ChangesList", Kind::CheckList, 12, 86, 696, 122, nullptr},
    {ChoiceLine, "ChoiceLine", Kind::Label, 12, 212, 696, 20, nullptr},
    {DiffKind, "DiffKind", Kind::Diff, 12, 238, 696, 209, nullptr},
    {DiffLines, "DiffLines", Kind::Diff, 12, 238, 696, 209, nullptr},
    {MessageLabel, "MessageLabel", Kind::Label, 12, 457, 70, 20, "Message :"},
    {MessageField, "MessageField", Kind::Field, 86, 455, 622, 95, nullptr},
    {PushAnyway, "PushAnyway", Kind::Button, 12, 562, 150, 26, "Pousser quand même"},
    {Accept, "Accept", Kind::Button, 522, 562, 90, 26, "OK"},
    {Refuse, "Refuse", Kind::Button, 618, 562, 90, 26, "Annuler"},
};
// The last button ends 12 units from both edges: 618 + 90 = 708 = 720 - 12, and 562 + 26 = 588 =
// 600 - 12. The resize checks rely on the same margin.
constexpr int kWidth = 720, kHeight = 600;
// At this width the list spans 560 - 24 = 536 units, the room the longest lines under it must fit
// into.
constexpr int kSmallestWidth = 560, kSmallestHeight = 392;

// The width of the text in the desktop's message font, at 96 DPI (the driver's own).
int TextWidth96(const std::string& text) {
  // Measures in a memory device context, so no window is needed. The former font is selected back
  // before the context and the new font are deleted, because a font must not be deleted while it
  // is selected.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  const std::wstring wide = platform::ToWide(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(font);
  return size.cx;
}

// The window's inner size becomes that many pixels, as a user's drag of its border leaves it.
void SizeInner(HWND window, int width, int height) {
  // The rectangle starts as the inner area and grows by the border and caption that the window's
  // styles call for. Its left and top turn negative, hence the differences for the outer size;
  // FALSE says there is no menu.
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(Style(window)), FALSE, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
}

// Opens the push tool once per DPI setting and holds it to the table: frame, place, style and text
// of each control. It then resizes the window to see the layout follow, and walks the Tab order
// before closing with Esc.
TEST_F(CommitWindow, FollowsItsTableAt96And144DpiWithEveryTextInsideItsControlAndItsSize) {
  RepoWithRemote repo;
  repo.Write("a.pb", "x\n");
  std::map<int, int> textWidths;  // measured before the DPI changes
  for (const Row& row : kTable)
    if (row.text) textWidths[row.number] = TextWidth96(row.text);
  // The table has no text for this line, so its longest wording is measured here and must fit the
  // control as well.
  textWidths[PushLine] = TextWidth96("Rien à valider : seul le push vers « origin » / « main » peut être lancé.");
  // The line under the list at its longest, in the list's smallest width.
  for (const char* line : {"Conflit non résolu : retirez les marques de git des fichiers marqués et enregistrez-les.",
                           "Fusion en cours : tous les fichiers sont validés ensemble.",
                           "Aucun fichier sur 99999 ne sera validé.", "99999 fichiers sur 99999 seront validés."})
    EXPECT_LE(TextWidth96(line), kSmallestWidth - 24) << line;
  for (const int dpi : {96, 144}) {
    SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
    // MulDiv rounds to the nearest pixel: at 144 DPI a height of 95 becomes 142.5 and then 143,
    // where plain integer division would give 142.
    auto scale = [dpi](int v) { return MulDiv(v, dpi, 96); };
    // The DPI is set before the tool is started, so that the new process opens its window under
    // it.
    DisplayDpiSetting setting(dpi);
    ClearGitCalls();
    ASSERT_NE(Open(kPushTool, repo / "a.pb"), nullptr);

    const LONG_PTR frame = Style(window_);
    EXPECT_EQ(frame & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX),
              WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX) << "resizable";
    EXPECT_FALSE(frame & WS_MINIMIZEBOX);
    const RECT client = ClientRect(window_);
    EXPECT_EQ(client.right, scale(kWidth));
    EXPECT_EQ(client.bottom, scale(kHeight));
    const RECT outer = ScreenRect(window_);
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2) << "centred";
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);

    std::vector<int> created, tableOrder;
    for (HWND c : Children(window_)) created.push_back(GetDlgCtrlID(c));
    for (const Row& row : kTable) tableOrder.push_back(row.number);
    // Comparing the complete lists also catches a control that has no row in the table. The order
    // matters beyond looks, since the dialog manager's Tab order follows it.
    EXPECT_EQ(created, tableOrder) << "one control per row, created in table order";

    for (const Row& row : kTable) {
      HWND c = (*this)[row.number];
      ASSERT_NE(c, nullptr) << row.name;
      const RECT r = RectInParent(c);
      // The view places these two controls itself, so they only have to stay inside their area,
      // with one pixel allowed on the far edges for rounding.
      if (row.kind == Kind::Diff) {
        EXPECT_GE(r.left, scale(row.x)) << row.name;
        EXPECT_GE(r.top, scale(row.y)) << row.name;
        EXPECT_LE(r.right, scale(row.x + row.width) + 1) << row.name;
        EXPECT_LE(r.bottom, scale(row.y + row.height) + 1) << row.name;
        continue;
      }
      EXPECT_EQ(r.left, scale(row.x)) << row.name;
      EXPECT_EQ(r.top, scale(row.y)) << row.name;
      // The size is scaled by itself rather than as a difference of scaled edges, which could
      // round to one pixel more or less.
      EXPECT_EQ(r.right - r.left, scale(row.width)) << row.name;
      EXPECT_EQ(r.bottom - r.top, scale(row.height)) << row.name;
      if (row.text) {
        EXPECT_EQ(Text(c), row.text) << row.name;
      }
      const LONG_PTR style = Style(c);
      switch (row.kind) {
        case Kind::Label:
        case Kind::CutLabel:
          EXPECT_EQ(ClassName(c), "Static") << row.name;
          EXPECT_TRUE(style & SS_NOPREFIX) << row.name;
          // Works both ways: a cut label must end in an ellipsis when its text is too long, and a
          // plain label must not have that style.
          EXPECT_EQ((style & SS_ENDELLIPSIS) != 0, row.kind == Kind::CutLabel) << row.name;
          EXPECT_FALSE(style & WS_TABSTOP) << row.name;
          break;
        case Kind::List:
        case Kind::CheckList:
          EXPECT_EQ(ClassName(c), "SysListView32") << row.name;
          EXPECT_TRUE(style & LVS_NOCOLUMNHEADER) << row.name;
          // Without LVS_SINGLESEL a list view lets several lines be selected; without
          // LVS_EDITLABELS their text cannot be changed in place.
          EXPECT_FALSE(style & (LVS_EDITLABELS | LVS_SINGLESEL)) << row.name << ": read-only, several lines";
          EXPECT_TRUE(SendMessageW(c, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_CHECKBOXES) << row.name;
          break;
        case Kind::Field:
          EXPECT_EQ(ClassName(c), "Edit") << row.name;
          // The mask includes ES_READONLY but the expected value does not, so a read-only field
          // fails. ES_WANTRETURN makes Enter start a new line, which is why committing from the
          // field takes Ctrl+Enter.
          EXPECT_EQ(style & (ES_MULTILINE | ES_WANTRETURN | ES_READONLY), ES_MULTILINE | ES_WANTRETURN) << row.name;
          break;
        case Kind::Button:
        case Kind::CheckBox:
          EXPECT_EQ(ClassName(c), "Button") << row.name;
          // Compares two truths: a check box must have the automatic type, and a push button must
          // not have it.
          EXPECT_EQ((style & BS_TYPEMASK) == BS_AUTOCHECKBOX, row.kind == Kind::CheckBox) << row.name;
          break;
        case Kind::Diff:
          break;
      }
      // The text fits its control, with room for a button's edges or a check box: nothing to resize.
      const auto measured = textWidths.find(row.number);
      if (measured != textWidths.end()) {
        // A button of 90 units leaves 78 for its text, or 117 pixels at 144 DPI; the text's width,
        // measured at 96 DPI, is scaled the same way before the comparison.
        const int room = row.kind == Kind::Button     ? scale(row.width - 12)
                         : row.kind == Kind::CheckBox ? scale(row.width - 20)
                                                      : scale(row.width);
        EXPECT_LE(scale(measured->second), room) << row.name;
      }
    }

    // The layout follows the size: wider and taller, the list and the field take the width, the
    // buttons stay in the corner; below the smallest size, the smallest's layout.
    const struct {
      // The first size only widens the window, the second is the smallest layout, and the third
      // lies below it, so the controls must stay where 560 x 392 puts them even though the window
      // cuts them off.
      int width, height;
    } sizes[] = {{820, 600}, {kSmallestWidth, kSmallestHeight}, {300, 200}};
    for (const auto& size : sizes) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
      SizeInner(window_, scale(size.width), scale(size.height));
      // The driver counts the frame at its own DPI: the inner size is read back.
      const RECT inner = ClientRect(window_);
      // Converts the real inner size back to 96-DPI units and raises it to the minimum: 1230
      // pixels at 144 DPI give 820, while 450 give 300 and then 560.
      const int w = std::max(MulDiv(inner.right, 96, dpi), kSmallestWidth);
      const int h = std::max(MulDiv(inner.bottom, 96, dpi), kSmallestHeight);
      // Guards the checks that follow: they use the size read back, so they would also pass if the
      // resize had done nothing. The tolerance covers the difference in frame size.
      EXPECT_NEAR(w, std::max(size.width, kSmallestWidth), 40);
      const RECT list = RectInParent((*this)[ChangesList]), refuse = RectInParent((*this)[Refuse]);
      const RECT field = RectInParent((*this)[MessageField]), diff = RectInParent((*this)[DiffLines]);
      EXPECT_NEAR(list.right, scale(w - 12), 2);
      EXPECT_NEAR(field.right, scale(w - 12), 2);
      EXPECT_NEAR(diff.right, scale(w - 12), 2);
      EXPECT_NEAR(refuse.right, scale(w - 12), 2);
      EXPECT_NEAR(refuse.bottom, scale(h - 12), 2);
      // The three strict comparisons keep the list, the diff, the field and the buttons stacked
      // without overlap at each size, including the smallest.
      EXPECT_LT(list.bottom, diff.top);
      EXPECT_LT(diff.bottom, field.top);
      EXPECT_LT(field.bottom, refuse.top);
    }
    // Goes back to the table's size, so that the Tab walk does not run in a window too small to
    // show its controls.
    SizeInner(window_, scale(kWidth), scale(kHeight));

    // Tab and Shift+Tab: "Tout", the list, the change, the field, OK, Annuler ("Pousser quand
    // même" is hidden). Tab leaves the message field, which takes Enter.
    ASSERT_TRUE(FocusOn(MessageField));
    // Each key goes to the control that has the focus at that moment, and the next one waits until
    // the focus has moved. Posting them all at once would send every Tab to the first control.
    auto tabs = [&](int count) {
      std::vector<int> visited;
      for (int i = 0; i < count; ++i) {
        const HWND before = FocusOf(window_);
        PostKeyPress(before, VK_TAB);
        visited.push_back(GetDlgCtrlID(WaitForFocusChange(window_, before)));
      }
      return visited;
    };
    // Six presses lead from the field round to the field again, so the cycle has exactly these six
    // stops.
    EXPECT_EQ(tabs(6), (std::vector<int>{Accept, Refuse, AllCheck, ChangesList, DiffLines, MessageField}));
    {
      ShiftHeld shift(window_);
      ASSERT_TRUE(shift.Attached());
      // Two steps back from the field retrace the end of the forward walk in reverse, leaving the
      // focus on the list.
      EXPECT_EQ(tabs(2), (std::vector<int>{DiffLines, ChangesList}));
    }
    EXPECT_EQ(Text((*this)[MessageField]), "") << "no tab typed";
    // Esc is sent from the list this time, not from the message field, and must close the window
    // without a box all the same.
    PostKeyPress(FocusOf(window_), VK_ESCAPE);
    EXPECT_TRUE(Exit().boxes.empty());
  }
}

}  // namespace
}  // namespace ferrovane::wine
