// The diff window end to end: the real Ferrovane.exe started with --diff on a file (as the IDE's
// tool starts it) or from the main window's status list, real git behind it, real repositories
// holding each kind of change; its kind-of-change line and its lines read as the list view's
// items, its keys pressed by window messages.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text_win.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using Lines = std::vector<std::string>;

constexpr char kDiffWindowClass[] = "FerrovaneDiffWindow";
constexpr char kTitlePrefix[] = "Ferrovane — Différences — ";
constexpr int kKindLabel = 401, kDiffLines = 402;
constexpr int kStatusList = 13;
const std::string kHunkGutter(14, ' ');

// The gutter of a line: old and new numbers right-aligned in 6 columns, blank when none.
std::string Gutter(int oldNumber, int newNumber) {
  std::string gutter;
  for (const int n : {oldNumber, newNumber}) {
    const std::string digits = n ? std::to_string(n) : std::string();
    gutter.append(6 - digits.size(), ' ').append(digits).push_back(' ');
  }
  return gutter;
}

// A diff window of the session, once its lines and its kind-of-change line have settled.
struct Shown {
  HWND window = nullptr;
  std::string kind;
  Lines lines;
};

Shown WaitForDiff(const Session& session, const std::string& path, size_t atLeast = 1) {
  Shown shown;
  shown.window = session.WaitForWindow(kDiffWindowClass, std::string(kTitlePrefix).append(path), std::chrono::seconds(20));
  if (!shown.window) return shown;
  const HWND list = Control(shown.window, kDiffLines);
  // The count, then the line above: both still for a moment (a binary change's sizes come last).
  std::string last = "\x01";
  WaitFor([&] {
    if (static_cast<size_t>(Send(list, LVM_GETITEMCOUNT, 0, 0)) < atLeast) return false;
    const std::string kind = Text(Control(shown.window, kKindLabel));
    const bool still = kind == last;
    last = kind;
    Sleep(300);
    return still;
  });
  shown.kind = last;
  shown.lines = ListViewItems(list, 0, 400);
  return shown;
}

void CloseByEscape(Session& session, HWND window) {
  PostKeyPress(Control(window, kDiffLines), VK_ESCAPE);
  const RunResult& result = session.WaitForExit();
  EXPECT_FALSE(result.timedOut) << "Esc closes the window, and the program ends";
}

void EmptyTheClipboard() {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  CloseClipboard();
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = platform::ToUtf8(wide);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

LaunchOptions DiffOf(const std::string& file) {
  LaunchOptions options;
  options.tail = FerrovaneTail({"--diff", "--project", file});
  options.env = {EnvChange::Unset("PB_TOOL_Project")};
  return options;
}

std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// One repository holding every kind of change at once, each in a file of its own.
void MakeKinds(const std::string& root) {
  const std::string work = JoinPath(root, "work");
  auto write = [&](const std::string& name, const std::string& bytes) { WriteFileBytes(JoinPath(work, name), bytes); };
  write("deleted.txt", "gone\n");
  write("bin.dat", std::string("\x01\x02\0", 3) + std::string(8001, 'b'));
  write("crlf.txt", "a\nb\n");
  write("mode.sh", "echo\n");
  write("conflict.txt", "a\nb\n");
  write("main.pb", "Debug 1\n; IDE Options = PureBasic 6.04 LTS (Windows - x64)\n; CursorPosition = 1\n; Folding = -\n");
  write("cp1252.txt", "caf\xE9\n");
  std::string late = Repeat(std::string(99, 'a') + "\n", 81) + std::string("x\0y\n", 4);
  write("late-nul.txt", late);
  CreateFolder(JoinPath(work, "sous dossier"));
  write("sous dossier\\été [1].txt", "x\n");
  MustGit(work, {"add", "-A"});
  MustGit(work, {"update-index", "--chmod=+x", "mode.sh"});
  MustGit(work, {"commit", "-q", "-m", "kinds"});
  // A conflict, as a pull leaves it.
  MustGit(work, {"checkout", "-q", "-b", "theirs"});
  write("conflict.txt", "a\nX\n");
  MustGit(work, {"commit", "-q", "-am", "theirs"});
  MustGit(work, {"checkout", "-q", "main"});
  write("conflict.txt", "a\nY\n");
  MustGit(work, {"commit", "-q", "-am", "ours"});
  Git(work, {"merge", "-q", "theirs"});
  // Then the changes on disk.
  DeleteFileW(platform::ToWide(JoinPath(work, "deleted.txt")).c_str());
  write("bin.dat", std::string("\0new binary", 11) + "!");
  write("crlf.txt", "a\r\nb\r\n");
  write("main.pb", "Debug 1\n; IDE Options = PureBasic 6.04 LTS (Windows - x64)\n; CursorPosition = 7\n; Folding = -\n");
  write("cp1252.txt", "caf\xE9 cr\xE8me\n");
  late.replace(late.size() - 4, 4, std::string("x\0z\n", 4));
  write("late-nul.txt", late);
  write("new.txt", "n1\nn2\n");
  write("sous dossier\\été [1].txt", "y\n");
}

TEST(DiffWindow, EachKindOfChangeHasItsLineAndItsText) {
  RepoWithRemote repo("kinds of change", &MakeKinds);
  struct Case {
    std::string file;
    std::string kind;
    std::string line;  // one of the lines shown
    std::string path;  // in the title, when not the file's
  };
  const std::vector<Case> cases{
      {"new.txt", "Nouveau fichier", Gutter(0, 1) + "+n1", ""},
      {"deleted.txt", "Fichier supprimé", Gutter(1, 0) + "-gone", ""},
      {"bin.dat", "Fichier binaire modifié (8004 octets → 12 octets)", "", ""},
      {"crlf.txt", "Seules les fins de ligne changent (CRLF ↔ LF).", Gutter(0, 1) + "+a", ""},
      {"mode.sh", "Seul le mode du fichier change (100755 → 100644).", "", ""},
      {"conflict.txt", "Conflit : le fichier contient encore les marques de git (<<<<<<<, =======, >>>>>>>).",
       Gutter(0, 2) + "+<<<<<<< HEAD", ""},
      {"main.pb", "Seules les options de l’IDE changent (position du curseur, replis…).",
       Gutter(0, 3) + "+; CursorPosition = 7", ""},
      {"cp1252.txt", "", Gutter(0, 1) + "+café crème", ""},
      {"late-nul.txt", "", Gutter(0, 82) + "+x␀z", ""},
      {"sous dossier\\été [1].txt", "", Gutter(0, 1) + "+y", "sous dossier/été [1].txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Session session(DiffOf(repo / c.file));
    const Shown shown = WaitForDiff(session, c.path.empty() ? c.file : c.path, c.line.empty() ? 0 : 1);
    ASSERT_NE(shown.window, nullptr) << session.WaitForExit();
    EXPECT_EQ(shown.kind, c.kind);
    if (c.line.empty()) {
      EXPECT_EQ(shown.lines, Lines{}) << "no text";
    } else {
      EXPECT_NE(std::find(shown.lines.begin(), shown.lines.end(), c.line), shown.lines.end())
          << ::testing::PrintToString(shown.lines);
    }
    CloseByEscape(session, shown.window);
    EXPECT_EQ(session.WaitForExit().boxes.size(), 0u) << session.WaitForExit();
  }
}

TEST(DiffWindow, AFileWithoutChangesGetsTheBoxAndOutsideARepositoryTheStatusFailure) {
  RepoWithRemote repo(false);
  RunResult r = RunFerrovane(DiffOf(repo / "readme.txt"));
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].text, "Aucun changement dans « readme.txt » depuis le dernier commit.");
  EXPECT_EQ(r.boxes[0].icon, IconKind::Information);

  TempDir outside;
  WriteFileBytes(JoinPath(outside.Path(), "seul.pb"), "x\n");
  r = RunFerrovane(DiffOf(JoinPath(outside.Path(), "seul.pb")));
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git status");
  EXPECT_EQ(r.boxes[0].icon, IconKind::Error);
  EXPECT_EQ(r.boxes[0].text.rfind("Échec: \nfatal: not a git repository", 0), 0u) << r.boxes[0];
}

// A repository whose configuration names programs (each a marker that must never run) and diff
// settings that would change git's patch: the view's text stays git's own, and every path is a
// name, never a pattern.
void MakeHostile(const std::string& root) {
  const std::string work = JoinPath(root, "work");
  auto write = [&](const std::string& name, const std::string& bytes) { WriteFileBytes(JoinPath(work, name), bytes); };
  std::string ten;
  for (int i = 1; i <= 10; ++i) ten.append("l").append(std::to_string(i)).append("\n");
  write("f.txt", ten);
  write("a.txt", "a\n");
  write("[ab].txt", "ab\n");
  write(".gitattributes", "*.txt diff=marked\n");
  MustGit(work, {"add", "-A"});
  MustGit(work, {"commit", "-q", "-m", "hostile"});
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"diff.external", "touch ../ran-external"},
           {"diff.marked.command", "touch ../ran-command"},
           {"diff.marked.textconv", "touch ../ran-textconv; cat"},
           {"core.pager", "touch ../ran-pager; cat"},
           {"diff.noprefix", "true"},
           {"diff.mnemonicPrefix", "true"},
           {"diff.context", "0"},
           {"color.ui", "always"},
           {"core.abbrev", "12"},
       })
    MustGit(work, {"config", key, value});
  write("f.txt", "l1\nl2\nl3\nl4\nL5\nl6\nl7\nl8\nl9\nl10\n");
  write("a.txt", "a changed\n");
  write("[ab].txt", "ab changed\n");
  write("u.txt", "u\n");
}

TEST(DiffWindow, NoConfiguredProgramRunsNoSettingChangesTheTextAndPathsAreNames) {
  RepoWithRemote repo("hostile diff configuration", &MakeHostile);
  ClearGitCalls();
  {
    Session session(DiffOf(repo / "f.txt"));
    const Shown shown = WaitForDiff(session, "f.txt", 9);
    ASSERT_NE(shown.window, nullptr) << session.WaitForExit();
    EXPECT_EQ(shown.kind, "");
    EXPECT_EQ(shown.lines, (Lines{kHunkGutter + "@@ -2,7 +2,7 @@ l1", Gutter(2, 2) + " l2", Gutter(3, 3) + " l3",
                                  Gutter(4, 4) + " l4", Gutter(5, 0) + "-l5", Gutter(0, 5) + "+L5",
                                  Gutter(6, 6) + " l6", Gutter(7, 7) + " l7", Gutter(8, 8) + " l8"}))
        << "three lines of context, no colour, whatever the configuration says";
    // F7 goes to the first change, Shift+F7 from the end back to it.
    const HWND list = Control(shown.window, kDiffLines);
    PostKeyPress(list, VK_F7);
    EXPECT_TRUE(WaitFor([&] { return Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) == 4; }));
    PostKeyPress(list, VK_END);
    EXPECT_TRUE(WaitFor([&] { return Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) == 8; }));
    {
      ShiftHeld shift(list);
      ASSERT_TRUE(shift.Attached());
      PostKeyPress(list, VK_F7);
      EXPECT_TRUE(WaitFor([&] { return Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) == 4; }));
    }
    // Ctrl+A selects every line, Ctrl+C copies them as the patch's text.
    EmptyTheClipboard();
    {
      ShiftHeld control(list, VK_CONTROL);
      ASSERT_TRUE(control.Attached());
      PostKeyPress(list, 'A');
      EXPECT_TRUE(WaitFor([&] { return Send(list, LVM_GETSELECTEDCOUNT, 0, 0) == 9; }));
      PostKeyPress(list, 'C');
      EXPECT_TRUE(WaitFor([&] { return !ClipboardText().empty(); }));
    }
    EXPECT_EQ(ClipboardText(), "@@ -2,7 +2,7 @@ l1\r\n l2\r\n l3\r\n l4\r\n-l5\r\n+L5\r\n l6\r\n l7\r\n l8\r\n");
    CloseByEscape(session, shown.window);
  }
  const std::vector<GitCall> calls = ReadGitCalls();
  const auto diff = std::find_if(calls.begin(), calls.end(), [](const GitCall& call) {
    return std::find(call.args.begin(), call.args.end(), "diff-index") != call.args.end();
  });
  ASSERT_NE(diff, calls.end());
  EXPECT_EQ(diff->args, (std::vector<std::string>{
                            "--no-pager", "--no-optional-locks", "--literal-pathspecs", "-c", "core.fsmonitor=false",
                            "-c", "core.quotePath=false", "-c", "color.ui=false", "-c", "diff.noprefix=false", "-c",
                            "diff.mnemonicPrefix=false", "-c", "log.showSignature=false", "diff-index", "-p", "-U3",
                            "--inter-hunk-context=0", "--full-index", "--no-ext-diff", "--no-textconv",
                            "--submodule=short", "HEAD", "--", "f.txt"}));

  // A file named like a pattern shows its own change only; a new file takes the --no-index run.
  for (const auto& [file, line] : std::vector<std::pair<std::string, std::string>>{
           {"[ab].txt", Gutter(0, 1) + "+ab changed"}, {"u.txt", Gutter(0, 1) + "+u"}}) {
    SCOPED_TRACE(file);
    Session session(DiffOf(repo / file));
    const Shown shown = WaitForDiff(session, file, 2);
    ASSERT_NE(shown.window, nullptr) << session.WaitForExit();
    EXPECT_NE(std::find(shown.lines.begin(), shown.lines.end(), line), shown.lines.end())
        << ::testing::PrintToString(shown.lines);
    EXPECT_EQ(std::find(shown.lines.begin(), shown.lines.end(), Gutter(0, 1) + "+a changed"), shown.lines.end())
        << "a.txt is not [ab].txt";
    CloseByEscape(session, shown.window);
  }
  for (const char* marker : {"ran-external", "ran-command", "ran-textconv", "ran-pager"})
    EXPECT_FALSE(PathExists(JoinPath(repo.Root(), marker))) << marker;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

TEST(DiffWindow, FromTheMainWindowADoubleClickOrEnterOnAStatusLine) {
  RepoWithRemote repo(false);
  // A repository inside, committed as a submodule, then moved on by a commit of its own.
  const std::string sub = repo / "sub";
  CreateFolder(sub);
  MustGit(sub, {"init", "-q", "-b", "main"});
  WriteFileBytes(JoinPath(sub, "s.txt"), "1\n");
  MustGit(sub, {"add", "s.txt"});
  MustGit(sub, {"commit", "-q", "-m", "one"});
  MustGit(repo.Work(), {"add", "sub"});
  MustGit(repo.Work(), {"commit", "-q", "-m", "with sub"});
  WriteFileBytes(JoinPath(sub, "s.txt"), "2\n");
  MustGit(sub, {"commit", "-q", "-am", "two"});
  const std::string oldId = Trimmed(MustGit(repo.Work(), {"rev-parse", "HEAD:sub"}));
  const std::string newId = Trimmed(MustGit(sub, {"rev-parse", "HEAD"}));
  CreateFolder(repo / "d");
  repo.Write("d\\one.txt", "1\n");
  repo.Write("d\\two.txt", "2\n");

  LaunchOptions options;
  options.tail = FerrovaneTail({"--repo", repo.Work()});
  options.env = {EnvChange::Unset("PB_TOOL_Project")};
  Session session(options);
  const HWND main = session.WaitForWindow({}, kMainWindowTitle, std::chrono::seconds(20));
  ASSERT_NE(main, nullptr);
  const HWND list = Control(main, kStatusList);
  ASSERT_TRUE(WaitFor([&] { return ListViewItems(list) == (Lines{" M sub", "?? d/"}); }))
      << ::testing::PrintToString(ListViewItems(list));
  const LPARAM at = MAKELPARAM(20, 6);
  PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(list, WM_LBUTTONUP, 0, at);
  PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  PostMessageW(list, WM_LBUTTONUP, 0, at);
  Shown shown = WaitForDiff(session, "sub", 3);
  ASSERT_NE(shown.window, nullptr);
  EXPECT_EQ(shown.kind, "Sous-module : " + oldId + " → " + newId);
  EXPECT_EQ(GetWindow(shown.window, GW_OWNER), main) << "owned by the main window";
  EXPECT_TRUE(GetWindowLongPtrW(shown.window, GWL_STYLE) & WS_THICKFRAME) << "resizable";
  EXPECT_FALSE(IsWindowEnabled(main)) << "the main window waits meanwhile";
  PostKeyPress(Control(shown.window, kDiffLines), VK_ESCAPE);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(shown.window) && IsWindowEnabled(main); }));

  PostKeyPress(list, VK_DOWN);
  PostKeyPress(list, VK_RETURN);
  shown = WaitForDiff(session, "d/", 2);
  ASSERT_NE(shown.window, nullptr) << "Enter opens it too";
  EXPECT_EQ(shown.kind, "Dossier non suivi : 2 fichiers.");
  EXPECT_EQ(shown.lines, (Lines{"d/one.txt", "d/two.txt"}));
  PostKeyPress(Control(shown.window, kDiffLines), VK_ESCAPE);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(shown.window) && IsWindowEnabled(main); }));
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_FALSE(session.WaitForExit().timedOut);
  EXPECT_EQ(session.Boxes().size(), 0u);
}

void MakeLong(const std::string& root) {
  std::string text;
  text.reserve(1500000);
  for (int i = 1; i <= 100000; ++i) text.append("line ").append(std::to_string(i)).append("\n");
  WriteFileBytes(JoinPath(JoinPath(root, "work"), "long.txt"), text);
}

TEST(DiffWindow, AChangeOfAHundredThousandLinesShowsItsStartAndItsEndAndTheWindowAnswers) {
  RepoWithRemote repo("a long new file", &MakeLong);
  Session session(DiffOf(repo / "long.txt"));
  const HWND window = session.WaitForWindow(kDiffWindowClass, std::string(kTitlePrefix) + "long.txt",
                                            std::chrono::seconds(30));
  ASSERT_NE(window, nullptr) << session.WaitForExit();
  const HWND list = Control(window, kDiffLines);
  bool answered = true;
  ASSERT_TRUE(WaitFor(
      [&] {
        DWORD_PTR result = 0;
        answered = answered && SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result) != 0;
        return Send(list, LVM_GETITEMCOUNT, 0, 0) == 100001;
      },
      std::chrono::seconds(60)));
  EXPECT_TRUE(answered) << "the window answered while git ran";
  EXPECT_EQ(ListViewItems(list, 0, 3),
            (Lines{kHunkGutter + "@@ -0,0 +1,100000 @@", Gutter(0, 1) + "+line 1", Gutter(0, 2) + "+line 2"}));
  PostKeyPress(list, VK_END);
  EXPECT_TRUE(
      WaitFor([&] { return Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) == 100000; }));
  EXPECT_EQ(ListViewItems(list, 100000, 1), Lines{Gutter(0, 100000) + "+line 100000"});
  EXPECT_EQ(Text(Control(window, kKindLabel)), "Nouveau fichier");
  CloseByEscape(session, window);
}

void MakeHuge(const std::string& root) {
  // 1,100,000 lines of 64 bytes: 70 MB of file, more of patch.
  std::string text;
  const std::string line = std::string(63, 'h') + "\n";
  text.reserve(line.size() * 1100000);
  for (int i = 0; i < 1100000; ++i) text += line;
  WriteFileBytes(JoinPath(JoinPath(root, "work"), "huge.txt"), text);
}

TEST(DiffWindow, BeyondSixtyFourMiBTheFirstLinesAreShownAndSaidSo) {
  RepoWithRemote repo("a file beyond the cap", &MakeHuge);
  Session session(DiffOf(repo / "huge.txt"));
  const Shown shown = WaitForDiff(session, "huge.txt", 1000000);
  ASSERT_NE(shown.window, nullptr) << session.WaitForExit();
  const LRESULT count = Send(Control(shown.window, kDiffLines), LVM_GETITEMCOUNT, 0, 0);
  EXPECT_GT(count, 1000000);
  EXPECT_LT(count, 1100001) << "not every line";
  EXPECT_EQ(shown.kind, "Nouveau fichier Diff tronqué : les " + std::to_string(count) +
                            " premières lignes sont affichées.");
  CloseByEscape(session, shown.window);
}

}  // namespace
}  // namespace ferrovane::wine
