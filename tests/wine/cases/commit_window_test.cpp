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
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/cases/git_calls.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using Args = std::vector<std::string>;
using Lines = std::vector<std::string>;

constexpr char kCommitTool[] = "Git - Valider tout";
constexpr char kPushTool[] = "Git - Valider et pousser";
constexpr char kNothingToCommit[] = "Aucun changement à valider.";
const Args kStatus{"-c", "core.quotePath=false", "status", "--porcelain"};
const Args kTopLevel{"rev-parse", "--show-toplevel"};
const Args kAddAll{"-c", "core.quotePath=false", "add", "-A"};
const Args kUnmerged{"-c", "core.quotePath=false", "ls-files", "-u", "--", ":/"};
const Args kCommit{"-c", "core.quotePath=false", "commit", "-F", "-"};
const Args kCurrentBranch{"--no-pager", "symbolic-ref", "-q", "HEAD"};

enum Number {
  Accept = 1,
  Refuse = 2,
  RepoLabel = 310,
  RepoText = 311,
  PushLine = 312,
  ChangesLabel = 313,
  ChangesList = 314,
  MessageLabel = 315,
  MessageField = 316,
  PushAnyway = 317,
};

// The Arguments of the built tools file's tool of that menu name, read as plain lines.
std::string BuiltToolArguments(const std::string& menuName) {
  std::string arguments, line;
  const std::string bytes = ReadFileBytes(BuiltToolsFile());
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = std::min(bytes.find("\r\n", at), bytes.size());
    line = bytes.substr(at, end - at);
    at = end + 2;
    if (line.rfind("Arguments = ", 0) == 0) arguments = line.substr(12);
    if (line == "MenuItemName = " + menuName) return arguments;
  }
  throw std::runtime_error("no tool " + menuName + " in the built tools file");
}

// The IDE's start of that tool for an active source: %FILE (any case) becomes the source's path,
// with no quotes added; the working folder is the source's, ending with a backslash; no project
// is open, so PB_TOOL_Project is not set.
LaunchOptions ToolStart(const std::string& menuName, const std::string& source) {
  std::string arguments = BuiltToolArguments(menuName);
  for (size_t at = 0; (at = arguments.find("%FILE", at)) != std::string::npos; at += source.size())
    arguments.replace(at, 5, source);
  LaunchOptions options;
  options.tail = " " + arguments;
  options.workDir = source.substr(0, source.find_last_of('\\') + 1);
  options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
  return options;
}

std::string TopLevelOf(const std::string& folder) {
  std::string out = MustGit(folder, {"rev-parse", "--show-toplevel"});
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// The git runs: the opening's first, which start at once (the status and the lookup of the top
// level, in the source's folder) and so may reach git in any order, with the check of git beside
// them; then the others in order. The push tool's opening has a third: the lookup of the branch
// its push takes, started beside them once they have started.
std::vector<Args> OperationArgs(std::ptrdiff_t opening = 2) {
  std::vector<Args> args;
  for (const GitCall& call : OperationCalls(opening)) args.push_back(call.args);
  std::sort(args.begin(), args.begin() + std::min<std::ptrdiff_t>(opening, static_cast<std::ptrdiff_t>(args.size())));
  return args;
}
const Args kOpening[] = {std::min(kStatus, kTopLevel), std::max(kStatus, kTopLevel)};
// The push tool's opening, sorted, followed by what runs after it.
std::vector<Args> PushToolRuns(std::vector<Args> after = {}) {
  std::vector<Args> args{kStatus, kTopLevel, kCurrentBranch};
  std::sort(args.begin(), args.end());
  args.insert(args.end(), after.begin(), after.end());
  return args;
}

Lines Subjects(const std::string& work) {
  const std::string out = MustGit(work, {"log", "--format=%s"});
  Lines lines;
  for (size_t at = 0; at < out.size();) {
    const size_t lf = out.find('\n', at);
    lines.push_back(out.substr(at, lf - at));
    at = lf == std::string::npos ? out.size() : lf + 1;
  }
  return lines;
}

void ExpectBox(const MessageBoxRecord& box, const std::string& title, const std::string& text, IconKind icon) {
  EXPECT_EQ(box.title, title) << box;
  EXPECT_EQ(box.text, text) << box;
  EXPECT_EQ(box.icon, icon) << box;
  EXPECT_EQ(box.owner, nullptr) << box << ": as --commit shows it, the window is gone";
}

class CommitWindow : public ::testing::Test {
 protected:
  void SetUp() override { ClearGitCalls(); }

  // The tool started for the source, and its window once it shows.
  HWND Open(const std::string& menuName, const std::string& source) {
    session_.emplace(ToolStart(menuName, source));
    window_ = session_->WaitForWindow({}, kCommitWindowTitle);
    return window_;
  }
  HWND operator[](int number) const { return Control(window_, number); }
  // True once the focus is on that control of the window.
  bool FocusOn(int number) const {
    return WaitFor([&] { return FocusOf(window_) == (*this)[number]; });
  }
  const RunResult& Exit() { return session_->WaitForExit(); }

  StoredSettings settings_;  // origin and main
  std::optional<Session> session_;
  HWND window_ = nullptr;
};

// ---------------------------------------------------------------------------------------------

TEST_F(CommitWindow, ThePushToolShowsWhatTheCommitHoldsThenCommitsTheTypedMessageAndPushes) {
  RepoWithRemote repo;
  repo.Write("readme.txt", "changed\n");
  repo.Write("été.pb", "Debug 1\n");
  const std::string source = repo / "été.pb";
  ASSERT_NE(Open(kPushTool, source), nullptr);

  EXPECT_EQ(Text((*this)[RepoLabel]), "Dépôt :");
  EXPECT_EQ(Text((*this)[RepoText]), TopLevelOf(repo.Work()));
  EXPECT_EQ(Text((*this)[PushLine]), "Puis push vers « origin » / « main »");
  EXPECT_EQ(Text((*this)[ChangesLabel]), "Changements à valider :");
  EXPECT_EQ(ListViewItems((*this)[ChangesList]), (Lines{" M readme.txt", "?? été.pb"}))
      << "the main window's lines, names as written";
  EXPECT_EQ(Text((*this)[MessageLabel]), "Message :");
  EXPECT_EQ(Text((*this)[MessageField]), "");
  EXPECT_EQ(Text((*this)[Accept]), "OK");
  EXPECT_EQ(Text((*this)[Refuse]), "Annuler");
  EXPECT_EQ(Style((*this)[Accept]) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_TRUE(IsWindowEnabled((*this)[Accept]));
  EXPECT_FALSE(IsWindowVisible((*this)[PushAnyway])) << "there is something to commit";
  EXPECT_TRUE(FocusOn(MessageField));
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == window_; })) << "in front of the IDE that started it";
  EXPECT_EQ(GetWindow(window_, GW_OWNER), nullptr);

  // Quotes, a leading "-", a backslash and accents: one argument, the commit's subject.
  const std::string message = "-n \"vite\" \\ l’été";
  SetText((*this)[MessageField], message);
  PostKeyPress((*this)[MessageField], VK_RETURN);
  const RunResult& r = Exit();
  EXPECT_EQ(r.exitCode, 0u);
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git commit");
  EXPECT_EQ(r.boxes[0].text.rfind("OK:\n[main ", 0), 0u) << r.boxes[0];
  EXPECT_EQ(r.boxes[0].owner, nullptr);
  ExpectBox(r.boxes[1], "Git push", "OK:\nTo ../remote.git\n * [new branch]      main -> main", IconKind::Information);

  const auto calls = OperationCalls(3);
  ASSERT_EQ(calls.size(), 7u);
  for (const GitCall& c : calls) EXPECT_TRUE(SamePath(c.folder, repo.Work())) << c << ": the source's folder";
  EXPECT_EQ(OperationArgs(3), PushToolRuns({kUnmerged, kAddAll, kCommit, {"push", "origin", "main"}}));
  EXPECT_EQ(Subjects(repo.Work()), (Lines{message, "first"}));
  EXPECT_EQ(repo.RemoteLog(), (Lines{message, "first"}));
}

TEST_F(CommitWindow, AnEmptyFieldCommitsUpdateAsTheCommandLineDoes) {
  RepoWithRemote repo(false);
  repo.Write("main.pb", "x\n");
  ASSERT_NE(Open(kCommitTool, repo / "main.pb"), nullptr);
  EXPECT_EQ(Control(window_, PushLine), nullptr) << "no push, no push line";
  EXPECT_EQ(Control(window_, PushAnyway), nullptr);
  EXPECT_TRUE(FocusOn(MessageField));
  Click((*this)[Accept]);
  const RunResult& r = Exit();
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git commit");
  EXPECT_EQ(OperationArgs(), (std::vector<Args>{kOpening[0], kOpening[1], kUnmerged, kAddAll, kCommit}));
  EXPECT_EQ(Subjects(repo.Work()), (Lines{"update", "first"}));
}

TEST_F(CommitWindow, AnnulerEscAndTheCloseBoxCommitNothingAndShowNoBox) {
  RepoWithRemote repo;
  repo.Write("main.pb", "x\n");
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
    PostKeyPress((*this)[Refuse], VK_ESCAPE);
    const RunResult& r = Exit();
    EXPECT_TRUE(r.boxes.empty()) << r;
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
    EXPECT_EQ(OperationArgs(3), PushToolRuns({{"push", "origin", "main"}}));
    EXPECT_EQ(repo.RemoteLog(), (Lines{"local seul", "first"}));
  }
}

TEST_F(CommitWindow, AFolderThatIsNoRepositoryShowsTheStatusFailureAndNoWindow) {
  TempDir plain;
  const std::string source = plain / "seul.pb";
  WriteFileBytes(source, "x\n");
  LaunchOptions options = ToolStart(kPushTool, source);
  bool windowSeen = false;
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
  EXPECT_EQ(OperationArgs(3), PushToolRuns()) << "no add, no commit, no push";
}

// The push line names the branch the repository is on rather than the stored one, and the push
// after the commit takes it.
TEST_F(CommitWindow, ThePushToolNamesAndPushesTheBranchTheRepositoryIsOn) {
  RepoWithRemote repo;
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
  EXPECT_EQ(std::vector<Args>(args.begin(), args.begin() + 3), PushToolRuns());
  EXPECT_EQ(args.back(), (Args{"push", "origin", "essai"}));
  EXPECT_EQ(repo.RemoteLog("essai"), (Lines{"sur essai", "first"}));
  EXPECT_TRUE(repo.RemoteLog("main").empty()) << "main is not pushed";
}

// ---------------------------------------------------------------------------------------------
// Layout

enum class Kind { Label, CutLabel, List, Field, Button };

struct Row {
  int number;
  const char* name;
  Kind kind;
  int x, y, width, height;
  const char* text;  // nullptr: filled at opening
};

// The push tool's window as the user is promised it, in creation order, 96-DPI units.
const Row kTable[] = {
    {RepoLabel, "RepoLabel", Kind::Label, 12, 12, 70, 20, "Dépôt :"},
    {RepoText, "RepoText", Kind::CutLabel, 86, 12, 462, 20, nullptr},
    {PushLine, "PushLine", Kind::CutLabel, 12, 38, 536, 20, nullptr},
    {ChangesLabel, "ChangesLabel", Kind::Label, 12, 64, 536, 20, "Changements à valider :"},
    {ChangesList, "ChangesList", Kind::List, 12, 86, 536, 220, nullptr},
    {MessageLabel, "MessageLabel", Kind::Label, 12, 320, 70, 20, "Message :"},
    {MessageField, "MessageField", Kind::Field, 86, 318, 462, 24, nullptr},
    {PushAnyway, "PushAnyway", Kind::Button, 12, 354, 150, 26, "Pousser quand même"},
    {Accept, "Accept", Kind::Button, 362, 354, 90, 26, "OK"},
    {Refuse, "Refuse", Kind::Button, 458, 354, 90, 26, "Annuler"},
};
constexpr int kWidth = 560, kHeight = 392;

// The width of the text in the desktop's message font, at 96 DPI (the driver's own).
int TextWidth96(const std::string& text) {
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

TEST_F(CommitWindow, FollowsItsTableAt96And144DpiWithEveryTextInsideItsControl) {
  RepoWithRemote repo;
  repo.Write("a.pb", "x\n");
  std::map<int, int> textWidths;  // measured before the DPI changes
  for (const Row& row : kTable)
    if (row.text) textWidths[row.number] = TextWidth96(row.text);
  textWidths[PushLine] = TextWidth96("Rien à valider : seul le push vers « origin » / « main » peut être lancé.");
  for (const int dpi : {96, 144}) {
    SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
    auto scale = [dpi](int v) { return MulDiv(v, dpi, 96); };
    DisplayDpiSetting setting(dpi);
    ClearGitCalls();
    ASSERT_NE(Open(kPushTool, repo / "a.pb"), nullptr);

    const LONG_PTR frame = Style(window_);
    EXPECT_EQ(frame & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    EXPECT_FALSE(frame & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) << "fixed size, close box only";
    const RECT client = ClientRect(window_);
    EXPECT_EQ(client.right, scale(kWidth));
    EXPECT_EQ(client.bottom, scale(kHeight));
    const RECT outer = ScreenRect(window_);
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2) << "centred";
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);

    std::vector<int> created, tableOrder;
    for (HWND c : Children(window_)) created.push_back(GetDlgCtrlID(c));
    for (const Row& row : kTable) tableOrder.push_back(row.number);
    EXPECT_EQ(created, tableOrder) << "one control per row, created in table order";

    for (const Row& row : kTable) {
      HWND c = (*this)[row.number];
      ASSERT_NE(c, nullptr) << row.name;
      const RECT r = RectInParent(c);
      EXPECT_EQ(r.left, scale(row.x)) << row.name;
      EXPECT_EQ(r.top, scale(row.y)) << row.name;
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
          EXPECT_EQ((style & SS_ENDELLIPSIS) != 0, row.kind == Kind::CutLabel) << row.name;
          EXPECT_FALSE(style & WS_TABSTOP) << row.name;
          break;
        case Kind::List:
          EXPECT_EQ(ClassName(c), "SysListView32") << row.name;
          EXPECT_TRUE(style & LVS_NOCOLUMNHEADER) << row.name;
          EXPECT_FALSE(style & LVS_EDITLABELS) << row.name << ": read-only";
          break;
        case Kind::Field:
          EXPECT_EQ(ClassName(c), "Edit") << row.name;
          EXPECT_FALSE(style & (ES_MULTILINE | ES_READONLY)) << row.name;
          break;
        case Kind::Button:
          EXPECT_EQ(ClassName(c), "Button") << row.name;
          break;
      }
      // The text fits its control, with room for a button's edges: nothing to resize.
      const auto measured = textWidths.find(row.number);
      if (measured != textWidths.end()) {
        const int room = row.kind == Kind::Button ? scale(row.width - 12) : scale(row.width);
        EXPECT_LE(scale(measured->second), room) << row.name;
      }
    }

    // Tab and Shift+Tab: the list, the field, OK, Annuler ("Pousser quand même" is hidden).
    ASSERT_TRUE(FocusOn(MessageField));
    auto tabs = [&](int count) {
      std::vector<int> visited;
      for (int i = 0; i < count; ++i) {
        const HWND before = FocusOf(window_);
        PostKeyPress(before, VK_TAB);
        visited.push_back(GetDlgCtrlID(WaitForFocusChange(window_, before)));
      }
      return visited;
    };
    EXPECT_EQ(tabs(4), (std::vector<int>{Accept, Refuse, ChangesList, MessageField}));
    {
      ShiftHeld shift(window_);
      ASSERT_TRUE(shift.Attached());
      EXPECT_EQ(tabs(2), (std::vector<int>{ChangesList, Refuse}));
    }
    PostKeyPress(FocusOf(window_), VK_ESCAPE);
    EXPECT_TRUE(Exit().boxes.empty());
  }
}

}  // namespace
}  // namespace ferrovane::wine
