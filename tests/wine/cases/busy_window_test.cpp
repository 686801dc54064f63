// A window while git (or the IDE) works: disabled, so that no click reaches it, yet alive: it
// repaints, answers what is sent to it and is never taken for hung; its boxes belong to it
// whatever window is in front. git is slowed down by a remote whose receive-pack sleeps.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>

#include "integration/setup_assistant_layout.h"
#include "platform/text_win.h"
#include "tests/wine/cases/ide_fixture.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/canvas.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using Args = std::vector<std::string>;

constexpr int kRefreshButton = 14;
constexpr int kMessageField = 16;
constexpr int kPullButton = 25;
constexpr int kPushButton = 26;
constexpr auto kWait = std::chrono::seconds(15);
// What Windows waits before it shows a window that takes no message as not responding.
constexpr ULONGLONG kHungAfterMs = 5000;
constexpr std::uint32_t kMagenta = 0xFF00FF;

// Answered at once, as a program broadcasting a message expects of every window.
bool Answers(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 1000, &result) != 0;
}

// Another program's window, in one colour, shown in front of everything on its own thread.
class SolidWindow {
 public:
  SolidWindow(const RECT& r, std::uint32_t rgb) {
    thread_ = std::thread([this, r, rgb] { Run(r, rgb); });
    WaitFor([this] { return window_.load() != nullptr; });
  }
  // Ends its thread whatever became of the window, so that a failed test cannot hang here.
  ~SolidWindow() {
    stop_ = true;
    thread_.join();
  }
  SolidWindow(const SolidWindow&) = delete;
  SolidWindow& operator=(const SolidWindow&) = delete;
  HWND Handle() const { return window_.load(); }

 private:
  static LRESULT CALLBACK Procedure(HWND w, UINT message, WPARAM wp, LPARAM lp) {
    return DefWindowProcW(w, message, wp, lp);
  }
  void Run(const RECT& r, std::uint32_t rgb) {
    static const ATOM atom = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = &SolidWindow::Procedure;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"FerrovaneTestSolid";
      return RegisterClassW(&wc);
    }();
    (void)atom;
    HBRUSH brush = CreateSolidBrush(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    HWND w = CreateWindowExW(WS_EX_TOPMOST, L"FerrovaneTestSolid", L"Autre programme", WS_POPUP, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetClassLongPtrW(w, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
    ShowWindow(w, SW_SHOW);
    SetForegroundWindow(w);
    UpdateWindow(w);
    window_ = w;
    while (!stop_) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    if (w) DestroyWindow(w);
    DeleteObject(brush);
  }

  std::atomic<HWND> window_{nullptr};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

POINT CentreOf(HWND window) {
  const RECT r = ScreenRect(window);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A click of the left button as the user makes it: through the system's input stream.
void RealClick(POINT at) {
  SetCursorPos(at.x, at.y);
  INPUT inputs[2]{};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

std::vector<Args> ArgsSince(size_t before) {
  std::vector<Args> args;
  const std::vector<GitCall> calls = ReadGitCalls();
  for (size_t i = before; i < calls.size(); ++i) args.push_back(calls[i].args);
  return args;
}

// A repository whose remote takes its time: git push runs for that many seconds.
class SlowPush : public ::testing::Test {
 protected:
  void Open(int seconds, BoxAnswerer answer = {}) {
    MustGit(repo_.Work(), {"config", "remote.origin.receivepack",
                           "sleep " + std::to_string(seconds) + "; git receive-pack"});
    SetCursorPos(0, 0);  // no tool tip over the window
    ClearGitCalls();
    LaunchOptions options;
    options.tail = " --repo \"" + repo_.Work() + "\"";
    options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
    options.answer = std::move(answer);
    session_.emplace(std::move(options));
    main_ = session_->WaitForWindow({}, kMainWindowTitle, kWait);
    ASSERT_NE(main_, nullptr);
    // --version, the top level, the branches and the status, then the window waits again.
    ASSERT_TRUE(WaitFor([&] { return ReadGitCalls().size() >= 4 && IsWindowEnabled(main_); }));
  }
  // Presses a button and returns once git runs for it.
  void StartAction(int button, size_t callsBefore) {
    Click(Control(main_, button));
    ASSERT_TRUE(WaitFor([&] { return ReadGitCalls().size() > callsBefore; })) << "git did not start";
  }
  void TearDown() override {
    if (session_ && session_->Running()) {
      PostMessageW(main_, WM_CLOSE, 0, 0);
      session_->WaitForExit();
    }
  }

  StoredSettings settings_;
  RepoWithRemote repo_;
  std::optional<Session> session_;
  HWND main_ = nullptr;
};

using BusyWindowGit = SlowPush;

TEST_F(BusyWindowGit, RepaintsAndAnswersWhileGitRunsTenSecondsAndIsNeverHung) {
  Open(10);
  // The inner area: the caption shows as inactive once another window is in front. Its lowest
  // quarter only: after a second the push's progress window, whose bar moves, stands over the
  // middle.
  RECT area = ClientRect(main_);
  MapWindowPoints(main_, nullptr, reinterpret_cast<POINT*>(&area), 2);
  area.top += (area.bottom - area.top) * 3 / 4;
  StartAction(kPushButton, ReadGitCalls().size());
  EXPECT_FALSE(IsWindowEnabled(main_)) << "no click may reach the window during the action";
  const ULONGLONG started = GetTickCount64();

  std::vector<std::uint32_t> before = ScreenPixels(area);
  // The window loses its focus rectangle as it is disabled: take it as it then stays.
  WaitFor([&] {
    std::vector<std::uint32_t> now = ScreenPixels(area);
    std::swap(now, before);
    return now == before;
  });
  {
    SolidWindow cover(ScreenRect(main_), kMagenta);
    ASSERT_TRUE(WaitFor([&] {
      const POINT c = CentreOf(main_);
      return ScreenPixels({c.x, c.y, c.x + 1, c.y + 1})[0] == kMagenta;
    })) << "the cover did not show";
  }
  EXPECT_TRUE(WaitFor([&] { return ScreenPixels(area) == before; }, std::chrono::seconds(3)))
      << "the window did not repaint once uncovered";

  bool everHung = false, alwaysAnswered = true;
  ULONGLONG watched = 0;
  while (session_->Boxes().empty() && GetTickCount64() - started < 30000) {
    everHung = everHung || IsHungAppWindow(main_);
    alwaysAnswered = alwaysAnswered && Answers(main_);
    watched = GetTickCount64() - started;
    Sleep(100);
  }
  EXPECT_GT(watched, kHungAfterMs) << "git ran too briefly to tell";
  EXPECT_FALSE(everHung);
  EXPECT_TRUE(alwaysAnswered) << "a message sent to the window went unanswered";

  ASSERT_TRUE(session_->WaitForBoxes(1, kWait));
  EXPECT_EQ(session_->Boxes()[0].title, "Git push");
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(main_); })) << "the window takes input again after the action";
}

// The box of the push comes while another program's window is in front; the user clicks "Pull"
// and then the box's OK: the click on "Pull" reaches nothing.
TEST_F(BusyWindowGit, TheBoxBelongsToTheWindowAndAClickOnItMeanwhileRunsNothing) {
  Open(2, [](const MessageBoxRecord& box) { return box.title == "Git push" ? kLeaveOpen : DefaultAnswer(box); });
  HWND message = Control(main_, kMessageField);
  for (int i = 0; i < 20 && FocusOf(main_) != message; ++i) {
    const HWND focus = FocusOf(main_);
    PostKeyPress(focus ? focus : main_, VK_TAB);
    WaitForFocusChange(main_, focus);
  }
  ASSERT_EQ(FocusOf(main_), message);
  // Typed just before the click: kept, and the focus comes back to the field.
  for (wchar_t c : std::wstring(L"abc")) PostMessageW(message, WM_CHAR, c, 1);

  const size_t before = ReadGitCalls().size();
  StartAction(kPushButton, before);
  SolidWindow other({0, 0, 200, 100}, kMagenta);
  ASSERT_TRUE(session_->WaitForBoxes(1, kWait));
  const MessageBoxRecord box = session_->Boxes()[0];
  EXPECT_EQ(box.title, "Git push");
  EXPECT_EQ(box.owner, main_) << box;
  EXPECT_FALSE(IsWindowEnabled(main_));

  RealClick(CentreOf(Control(main_, kPullButton)));
  // A click that reaches a box still settling in can go unheard: click OK again after a while.
  const POINT ok = CentreOf(Control(box.window, IDOK));
  for (int click = 0; click < 5 && IsWindow(box.window); ++click) {
    RealClick(ok);
    WaitFor([&] { return !IsWindow(box.window); }, std::chrono::seconds(1));
  }
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(box.window) && IsWindowEnabled(main_); })) << "the box stayed";
  // A posted press comes after any event the click could have raised.
  Click(Control(main_, kRefreshButton));
  ASSERT_TRUE(WaitFor([&] { return ReadGitCalls().size() >= before + 3 && IsWindowEnabled(main_); }));
  // The refresh lists the branches beside the status, in whatever order they reach git.
  std::vector<Args> args = ArgsSince(before);
  ASSERT_EQ(args.size(), 3u);
  std::sort(args.begin() + 1, args.end());
  EXPECT_EQ(args, (std::vector<Args>{{"push", "origin", "main"}, {"-c", "core.quotePath=false", "status", "--porcelain"},
                                     {"for-each-ref", "--format='%(HEAD)%(refname:lstrip=2)'", "refs/heads/"}}));
  EXPECT_EQ(Text(message), "abc");
  EXPECT_EQ(FocusOf(main_), message);
}

// The assistant's installation waits for the IDE: a window program that stays until it is told
// to close stands in for it.
TEST(BusyWindowInstallation, TheAssistantIsDisabledAndAnswersWhileTheIdeRuns) {
  StoredIdeConfiguration ideConfiguration;  // the install writes the IDE's Tools.prefs
  LoneProgram lone;
  WriteFileBytes(JoinPath(lone.Folder(), "Fenwold.prefs"), ReadFileBytes(BuiltToolsFile()));
  WriteFileBytes(JoinPath(lone.Folder(), "Larkspire.zip"), "PK theme");
  TempDir ide;
  const std::string ideExe = ide / "PureBasic.exe";
  ASSERT_TRUE(CopyFileW(platform::ToWide(ProbeWindowExe()).c_str(), platform::ToWide(ideExe).c_str(), FALSE));

  Session session(AssistantStart(lone.Exe()));
  HWND assistant = session.WaitForWindow({}, kAssistantTitle);
  ASSERT_NE(assistant, nullptr);
  SetText(Control(assistant, IdeExeField), ideExe);
  Click(Control(assistant, InstallButton));

  HWND probe = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (probe = FindWindowW(L"FerrovaneProbe", nullptr)) != nullptr; }))
      << "the IDE did not start";
  EXPECT_FALSE(IsWindowEnabled(assistant));
  EXPECT_TRUE(Answers(assistant));
  EXPECT_EQ(Text(Control(assistant, IdeExeField)), ideExe);
  PostMessageW(probe, WM_CLOSE, 0, 0);

  const RunResult& r = session.WaitForExit();
  EXPECT_FALSE(r.timedOut) << r;
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[1].title, "Installation");
  EXPECT_EQ(r.boxes[1].owner, assistant) << r.boxes[1];
}

}  // namespace
}  // namespace ferrovane::wine
