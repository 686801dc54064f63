// A git run that lasts: after a second a progress window of its own shows what runs, counts the
// seconds and shows git's last line; "Annuler", Esc and the close box end git and everything
// it started, on the Linux side of the bridge too. Slow remotes and hooks are real hooks of
// local repositories that sleep.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <vector>

#include "platform/handle_win.h"
#include "platform/text_win.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/cases/slow_git.h"
#include "res/resource_ids.h"
#include "tests/wine/driver/canvas.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"
#include "tests/wine/driver/window_icon.h"

namespace ferrovane::wine {
namespace {

constexpr const char* kWindowClass = kProgressWindowClass;
constexpr int kCancelButton = kProgressCancelButton;
constexpr int kStatusText = 30;
constexpr int kLastLine = 32;
constexpr int kMessageField = 16;
constexpr int kPushButton = 26;
// The bridge ends its Linux git a few seconds after it has been ended itself.
constexpr auto kLinuxEnd = std::chrono::seconds(15);

// The remote's refs, one per line.
std::string Refs(const std::string& repo) { return Git(repo, {"for-each-ref"}).out; }

// The seconds in "git <verb> en cours… <N> s"; -1 when the text is not of that form.
long Seconds(const std::string& text, const std::string& verb) {
  std::smatch m;
  const std::regex form("git " + verb + " en cours… ([0-9]+) s");
  return std::regex_match(text, m, form) ? std::stol(m[1]) : -1;
}

class Progress : public ::testing::Test {
 protected:
  // A commit in the working repository that the remote does not have, so that a push runs
  // the remote's pre-receive hook.
  Progress() {
    repo_.Write("more.txt", "more\n");
    MustGit(repo_.Work(), {"add", "more.txt"});
    MustGit(repo_.Work(), {"commit", "-q", "-m", "second"});
  }
  std::string RemotePidFile() const { return JoinPath(repo_.Remote(), "hook.pid"); }
  void SlowRemote(const std::string& body) { InstallHook(repo_.Remote(), "hooks", "pre-receive", Hook(body)); }

  LaunchOptions Command(const std::string& switches) const {
    LaunchOptions options;
    options.tail = " " + switches + " --repo \"" + repo_.Work() + "\"";
    options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
    return options;
  }

  // Once the hook has written its process id: that process and git.exe go within bounded waits.
  void ExpectNothingOfTheRunLeft(const std::string& pidFile) {
    const std::optional<long> pid = HookPid(pidFile);
    ASSERT_TRUE(pid) << "the hook never ran";
    EXPECT_TRUE(WaitFor([] { return GitProcesses() == 0; })) << GitProcesses() << " git.exe left";
    EXPECT_TRUE(WaitFor([&] { return LinuxProcessGone(*pid); }, kLinuxEnd)) << "the hook's process " << *pid;
  }

  StoredSettings settings_;  // none: the push goes to origin main
  RepoWithRemote repo_;
};

TEST_F(Progress, APushThatWaitsShowsItsWindowAndAnnulerEndsItAll) {
  SlowRemote("exec sleep 60");
  const std::string refsBefore = Refs(repo_.Remote());
  Session session(Command("--push"));
  HWND progress = session.WaitForWindow(kWindowClass, "Git push", kStepTimeout);
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(GetWindow(progress, GW_OWNER), nullptr);  // no window of ours is open
  EXPECT_EQ(Text(Control(progress, kCancelButton)), "Annuler");
  const long first = Seconds(Text(Control(progress, kStatusText)), "push");
  EXPECT_GE(first, 1) << Text(Control(progress, kStatusText));
  EXPECT_TRUE(WaitFor([&] { return Seconds(Text(Control(progress, kStatusText)), "push") > first; }))
      << "the counter did not move: " << Text(Control(progress, kStatusText));
  ASSERT_TRUE(WaitFor([&] { return HookPid(RemotePidFile()).has_value(); })) << "the hook did not start";
  EXPECT_NE(GetForegroundWindow(), progress) << "the focus was not ours to take";

  Click(Control(progress, kCancelButton));
  ExpectStopped(session.WaitForExit(), "Git push", kPushCancelledBox);
  ExpectNothingOfTheRunLeft(RemotePidFile());
  EXPECT_EQ(Refs(repo_.Remote()), refsBefore);
}

TEST_F(Progress, ACommitStoppedByEscLeavesNoLockRunsNoPushAndTheNextCommitWorks) {
  // While the file "slow" is there the hook takes the index's lock, as git does while it
  // writes the index, and sleeps.
  InstallHook(repo_.Work(), ".git/hooks", "pre-commit",
              Hook("[ -e slow ] && { : >.git/index.lock; exec sleep 60; }; exit 0"));
  WriteFileBytes(repo_ / "slow", "");
  WriteFileBytes(JoinPath(JoinPath(repo_.Work(), ".git"), "info\\exclude"), "slow\nhook.pid\n");
  repo_.Write("change.txt", "change\n");
  const std::string lock = JoinPath(JoinPath(repo_.Work(), ".git"), "index.lock");
  ClearGitCalls();

  Session session(Command("--commit \"first try\" --push"));
  HWND progress = session.WaitForWindow(kWindowClass, "Git commit", kStepTimeout);
  ASSERT_NE(progress, nullptr);
  ASSERT_TRUE(WaitFor([&] { return HookPid(JoinPath(repo_.Work(), "hook.pid")).has_value(); }));
  ASSERT_TRUE(WaitFor([&] { return PathExists(lock); }));
  PostMessageW(Control(progress, kCancelButton), WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageW(Control(progress, kCancelButton), WM_KEYUP, VK_ESCAPE, 0xC0000001);

  ExpectStopped(session.WaitForExit(), "Git commit", kCancelledBox, IconKind::Warning);
  EXPECT_FALSE(PathExists(lock));
  for (const GitCall& call : ReadGitCalls())
    EXPECT_EQ(std::find(call.args.begin(), call.args.end(), "push"), call.args.end()) << call;
  ExpectNothingOfTheRunLeft(JoinPath(repo_.Work(), "hook.pid"));

  RemoveTree(repo_ / "slow");
  const RunResult next = RunFerrovane(Command("--commit \"second try\""));
  ASSERT_EQ(next.boxes.size(), 1u) << next;
  EXPECT_EQ(next.boxes[0].title, "Git commit");
  EXPECT_EQ(next.boxes[0].text.rfind("OK:\n", 0), 0u) << next.boxes[0];
  EXPECT_EQ(MustGit(repo_.Work(), {"log", "-1", "--format=%s"}), "second try\n");
}

// The window as its table says, scaled by the display's DPI, with the program's icon.
TEST_F(Progress, TheWindowFollowsItsTableScaledByTheDisplayDpi) {
  const struct {
    int number;
    const char* className;
    LONG_PTR style;  // a style bit the kind of control needs
    int x, y, width, height;
  } table[] = {
      {kStatusText, "Static", 0, 12, 12, 356, 20},
      {31, "msctls_progress32", PBS_MARQUEE, 12, 38, 356, 18},
      {kLastLine, "Static", SS_ENDELLIPSIS, 12, 64, 356, 20},
      {kCancelButton, "Button", WS_TABSTOP, 278, 92, 90, 26},
  };
  SlowRemote("exec sleep 60");
  for (const int dpi : {96, 144}) {
    SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
    auto scale = [dpi](int v) { return MulDiv(v, dpi, 96); };
    DisplayDpiSetting setting(dpi);
    Session session(Command("--push"));
    HWND progress = session.WaitForWindow(kWindowClass, "Git push", kStepTimeout);
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(Style(progress) & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) << "close box only";
    EXPECT_EQ(ClientRect(progress).right, scale(380));
    EXPECT_EQ(ClientRect(progress).bottom, scale(128));
    const RECT outer = ScreenRect(progress);
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
    std::vector<int> created;
    for (HWND c : Children(progress)) created.push_back(GetDlgCtrlID(c));
    EXPECT_EQ(created, (std::vector<int>{kStatusText, 31, kLastLine, kCancelButton}));
    for (const auto& row : table) {
      HWND c = Control(progress, row.number);
      ASSERT_NE(c, nullptr) << row.number;
      EXPECT_TRUE(HasClass(c, row.className)) << row.number;
      EXPECT_EQ(Style(c) & row.style, row.style) << row.number;
      const RECT r = RectInParent(c);
      EXPECT_EQ(r.left, scale(row.x)) << row.number;
      EXPECT_EQ(r.top, scale(row.y)) << row.number;
      EXPECT_EQ(r.right - r.left, scale(row.width)) << row.number;
      EXPECT_EQ(r.bottom - r.top, scale(row.height)) << row.number;
    }
    // The bar runs.
    const RECT bar = ScreenRect(Control(progress, 31));
    const std::vector<std::uint32_t> barBefore = ScreenPixels(bar);
    EXPECT_TRUE(WaitFor([&] { return ScreenPixels(bar) != barBefore; })) << "the bar stands still";
    // The icon searches of the driver read pictures drawn at 96 DPI.
    if (dpi == 96) {
      const int size = GetSystemMetrics(SM_CXSMICON);
      HICON ours = LoadProgramIcon(FerrovaneExe(), FERROVANE_ICON, size);
      ASSERT_NE(ours, nullptr);
      EXPECT_TRUE(WaitFor([&] { return FindCaptionIcon(progress, ours, size).found; }));
      DestroyIcon(ours);
    }
    Click(Control(progress, kCancelButton));
    const RunResult& r = session.WaitForExit();
    ASSERT_EQ(r.boxes.size(), 1u) << r;
    EXPECT_EQ(r.boxes[0].text, kPushCancelledBox);
  }
}

TEST_F(Progress, AStoppedStatusWritesNothing) {
  // git status asks the file-system monitor, here a hook that takes its time.
  InstallHook(repo_.Work(), ".git/hooks", "slow-monitor", Hook("exec sleep 60"));
  MustGit(repo_.Work(), {"config", "core.fsmonitor", ".git/hooks/slow-monitor"});
  Session session(Command("--status"));
  HWND progress = session.WaitForWindow(kWindowClass, "Git status", kStepTimeout);
  ASSERT_NE(progress, nullptr);
  EXPECT_GE(Seconds(Text(Control(progress, kStatusText)), "status"), 1) << Text(Control(progress, kStatusText));
  ASSERT_TRUE(WaitFor([&] { return HookPid(JoinPath(repo_.Work(), "hook.pid")).has_value(); }));
  Click(Control(progress, kCancelButton));
  ExpectStopped(session.WaitForExit(), "Git status");
  ExpectNothingOfTheRunLeft(JoinPath(repo_.Work(), "hook.pid"));
}

// A git that never answers its version: stopping the check ends the program, with nothing left,
// whatever kind of program git is (here a window program). The push's lookup of its branch
// beside the check is stopped with it, and the box says that nothing was pushed; the window's start looks for the repository's top level beside the check:
// stopped with it, that lookup shows no window of its own, and nothing is shown.
TEST_F(Progress, StoppingTheCheckOfGitEndsTheProgram) {
  GitReplacedBy hanging(ProbeWindowExe());
  for (const char* switches : {"--push", ""}) {
    SCOPED_TRACE(switches);
    Session session(Command(switches));
    HWND progress = session.WaitForWindow(kWindowClass, "Ferrovane", kStepTimeout);
    ASSERT_NE(progress, nullptr);
    EXPECT_GE(Seconds(Text(Control(progress, kStatusText)), "--version"), 1) << Text(Control(progress, kStatusText));
    Click(Control(progress, kCancelButton));
    bool another = false;
    while (session.Running()) {
      const HWND shown = FindTopLevel(session.ProcessId(), kWindowClass);
      another = another || (shown != nullptr && shown != progress);
      Sleep(5);
    }
    const RunResult& r = session.WaitForExit();
    EXPECT_FALSE(r.timedOut) << r;
    EXPECT_FALSE(another) << "a second progress window";
    if (*switches) {
      ExpectStopped(r, "Git push", "Échec: \nOpération annulée.", IconKind::Error);
    } else {
      EXPECT_TRUE(r.boxes.empty()) << r;
    }
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_TRUE(WaitFor([] { return GitProcesses() == 0; })) << GitProcesses() << " git.exe left";
  }
}

TEST_F(Progress, AHalfSecondRunShowsNoWindow) {
  InstallHook(repo_.Work(), ".git/hooks", "pre-commit", Hook("sleep 0.5"));
  repo_.Write("change.txt", "change\n");
  Session session(Command("--commit \"half a second\""));
  bool shown = false;
  while (session.Running()) {
    shown = shown || FindTopLevel(session.ProcessId(), kWindowClass) != nullptr;
    Sleep(5);
  }
  const RunResult& r = session.WaitForExit();
  EXPECT_FALSE(shown);
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git commit");
  EXPECT_EQ(r.boxes[0].text.rfind("OK:\n", 0), 0u) << r.boxes[0];
}

TEST_F(Progress, TheLastLineIsTheLatestThatGitWrote) {
  SlowRemote("i=0\nwhile :; do i=$((i+1)); echo \"ligne $i\" >&2; sleep 0.2; done");
  Session session(Command("--push"));
  HWND progress = session.WaitForWindow(kWindowClass, "Git push", kStepTimeout);
  ASSERT_NE(progress, nullptr);
  const std::regex form("remote: ligne ([0-9]+)");
  long seen = 0;
  EXPECT_TRUE(WaitFor([&] {
    std::smatch m;
    const std::string text = Text(Control(progress, kLastLine));
    if (!std::regex_match(text, m, form)) return false;
    const long n = std::stol(m[1]);
    if (seen == 0) seen = n;
    return n >= seen + 3;
  })) << Text(Control(progress, kLastLine));
  PostMessageW(progress, WM_CLOSE, 0, 0);  // the close box
  ExpectStopped(session.WaitForExit(), "Git push", kPushCancelledBox);
  ExpectNothingOfTheRunLeft(RemotePidFile());
}

TEST_F(Progress, FerrovaneEndedFromOutsideLeavesNoGit) {
  SlowRemote("exec sleep 60");
  Session session(Command("--push"));
  ASSERT_TRUE(WaitFor([&] { return HookPid(RemotePidFile()).has_value(); })) << "the hook did not start";
  platform::Handle program(OpenProcess(PROCESS_TERMINATE, FALSE, session.ProcessId()));
  ASSERT_TRUE(program);
  TerminateProcess(program.Get(), 1);
  session.WaitForExit();
  ExpectNothingOfTheRunLeft(RemotePidFile());
}

// In the window: the progress window belongs to it, the close box stops the push, and the
// window takes input again with its fields as they were.
TEST_F(Progress, InTheWindowTheCloseBoxStopsAndTheFieldsStay) {
  SlowRemote("exec sleep 60");
  ClearGitCalls();
  Session session(Command(""));
  HWND main = session.WaitForWindow({}, kMainWindowTitle, kStepTimeout);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(main) && ReadGitCalls().size() >= 4; }));
  const std::wstring message = L"mon message";
  for (wchar_t c : message) PostMessageW(Control(main, kMessageField), WM_CHAR, c, 1);
  ASSERT_TRUE(WaitFor([&] { return Text(Control(main, kMessageField)) == "mon message"; }));

  Click(Control(main, kPushButton));
  HWND progress = session.WaitForWindow(kWindowClass, "Git push", kStepTimeout);
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(GetWindow(progress, GW_OWNER), main);
  EXPECT_FALSE(IsWindowEnabled(main));
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == progress; })) << "ours had the focus";
  const RECT over = ScreenRect(main), own = ScreenRect(progress);
  EXPECT_EQ(own.left, over.left + ((over.right - over.left) - (own.right - own.left)) / 2) << "over the window";
  EXPECT_EQ(own.top, over.top + ((over.bottom - over.top) - (own.bottom - own.top)) / 2);
  ASSERT_TRUE(WaitFor([&] { return HookPid(RemotePidFile()).has_value(); })) << "the hook did not start";
  PostMessageW(progress, WM_CLOSE, 0, 0);

  ASSERT_TRUE(session.WaitForBoxes(1, kStepTimeout));
  const MessageBoxRecord box = session.Boxes()[0];
  EXPECT_EQ(box.title, "Git push");
  EXPECT_EQ(box.text, kPushCancelledBox);
  EXPECT_EQ(box.owner, main);
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(main) && !IsWindow(progress); }));
  EXPECT_EQ(Text(Control(main, kMessageField)), "mon message");
  ExpectNothingOfTheRunLeft(RemotePidFile());
  PostMessageW(main, WM_CLOSE, 0, 0);
  session.WaitForExit();
}

}  // namespace
}  // namespace ferrovane::wine
