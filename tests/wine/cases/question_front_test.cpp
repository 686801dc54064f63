// A question of git's in our askpass window stands in front of the progress window of the run
// that asks it, whichever opens first, in the command line and in the main window: the progress
// window opens behind an open question and never takes the front from it. The question comes
// from the run itself, as git would ask it: a hook of the run calls git's askpass program (the
// bridge's askpass.sh, which starts our Ferrovane.exe under Wine).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "tests/wine/cases/askpass_fixture.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

constexpr char kWindowClass[] = "FerrovaneWindow";
constexpr int kPullButton = 25;
constexpr char kQuestion[] = "Username for 'https://127.0.0.1:8443': ";
// How long the windows are watched together, several of the progress window's seconds.
constexpr auto kWatched = std::chrono::milliseconds(2500);

// The lines a hook runs: the question 0.5 s into the run, or once the test has made the file
// "go" in the working folder; the answer into the file "answer".
std::string AskingScript(bool questionFirst) {
  return std::string("#!/bin/sh\n") +
         (questionFirst ? "sleep 0.5\n" : "while [ ! -e go ]; do sleep 0.05; done\n") +
         "\"$GIT_ASKPASS\" \"" + kQuestion + "\" >answer </dev/null || exit 1\n";
}

// Installs an executable script at that path (relative to the repository's folder).
void InstallScript(const std::string& workDir, const std::string& path, const std::string& text) {
  WriteFileBytes(JoinPath(workDir, path), text);
  MustGit(workDir, {"-c", "alias.x=!chmod +x " + path, "x"});
}

// True when `upper` stands in front of `lower` among the top-level windows.
bool InFrontOf(HWND upper, HWND lower) {
  for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
    if (w == lower) return true;
  return false;
}

// The window that has the keyboard focus in the thread of `window`.
HWND FocusIn(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// The visible top-level windows, front first, for a failure's message.
std::string VisibleOrder() {
  std::ostringstream os;
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (!IsWindowVisible(w)) continue;
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    os << "\n  " << w << " process " << process << " " << ClassName(w) << " \"" << Text(w) << "\"";
  }
  return os.str();
}

// What is wrong, now, with the question against the progress window; empty when nothing is.
std::string Fault(const AskpassSeen& question, HWND progress) {
  std::ostringstream os;
  if (!IsWindowVisible(question.window)) os << "the question is hidden; ";
  if (!InFrontOf(question.window, progress)) os << "the progress window stands in front of the question; ";
  if (GetForegroundWindow() != question.window) os << "the foreground is " << GetForegroundWindow() << "; ";
  if (FocusIn(question.window) != Control(question.window, kAskpassField)) os << "the field has no focus; ";
  if (os.tellp() > 0) os << "windows, front first:" << VisibleOrder();
  return os.str();
}

// Watches both windows for a while: the question in front with the focus all along. A fault
// counts once two looks in a row see it: a walk of the z-order from another process can meet a
// window while it moves.
void ExpectQuestionInFrontAllAlong(const AskpassSeen& question, HWND progress) {
  const ULONGLONG end = GetTickCount64() + kWatched.count();
  int looks = 0;
  std::string previous, fault;
  while (GetTickCount64() < end && fault.empty()) {
    ++looks;
    const std::string now = Fault(question, progress);
    if (!now.empty() && !previous.empty()) fault = previous + "\nthen " + now;
    previous = now;
    Sleep(10);
  }
  EXPECT_EQ(fault, "") << "at look " << looks;
}

struct Case {
  const char* what;
  bool mainWindow;     // in the main window's Pull; else the command line's --push
  bool questionFirst;  // 0.5 s into the run; else once the progress window shows, which is active
};

class QuestionFront : public ::testing::Test {
 protected:
  StoredSettings settings_;  // none: push and pull go to origin main
};

TEST_F(QuestionFront, AQuestionOfTheRunStaysInFrontOfItsProgressWindowUntilAnswered) {
  const Case cases[] = {
      {"command line, the question 0.5 s into the run", false, true},
      {"command line, the question while the progress window shows", false, false},
      {"main window's Pull, the question 0.5 s into the run", true, true},
      {"main window's Pull, the question while the progress window shows", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RepoWithRemote repo;
    const std::string script = AskingScript(c.questionFirst);
    const char* title = c.mainWindow ? "Git pull" : "Git push";
    LaunchOptions options;
    options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
    if (c.mainWindow) {
      // The pull's fetch starts the remote's side through this script, which asks first.
      InstallScript(repo.Work(), "ask-then-upload", script + "exec git upload-pack \"$@\"\n");
      MustGit(repo.Work(), {"config", "remote.origin.uploadpack", "./ask-then-upload"});
      MustGit(repo.Work(), {"push", "-q", "origin", "main"});
      options.tail = " --repo \"" + repo.Work() + "\"";
    } else {
      InstallScript(repo.Work(), ".git/hooks/pre-push", script);
      repo.Write("more.txt", "more\n");
      MustGit(repo.Work(), {"add", "more.txt"});
      MustGit(repo.Work(), {"commit", "-q", "-m", "second"});
      options.tail = " --push --repo \"" + repo.Work() + "\"";
    }
    WriteFileBytes(JoinPath(JoinPath(repo.Work(), ".git"), "info\\exclude"), "ask-then-upload\ngo\nanswer\n");
    ClearGitCalls();

    Session session(options);
    HWND main = nullptr;
    if (c.mainWindow) {
      main = session.WaitForWindow({}, kMainWindowTitle, kStepTimeout);
      ASSERT_NE(main, nullptr);
      // The opening ends with the status, read while the window is busy.
      ASSERT_TRUE(WaitFor([&] {
        const auto calls = ReadGitCalls();
        return IsWindowEnabled(main) && std::any_of(calls.begin(), calls.end(), [](const GitCall& call) {
                 return std::find(call.args.begin(), call.args.end(), "status") != call.args.end();
               });
      }));
      Click(Control(main, kPullButton));
    }

    std::optional<AskpassSeen> question;
    HWND progress = nullptr;
    if (c.questionFirst) {
      question = WaitForAskpass(kStepTimeout);
      ASSERT_TRUE(question);
      progress = session.WaitForWindow(kWindowClass, title, kStepTimeout);
      ASSERT_NE(progress, nullptr) << "the run lasts while the question waits";
    } else {
      progress = session.WaitForWindow(kWindowClass, title, kStepTimeout);
      ASSERT_NE(progress, nullptr);
      // The worst case: the user has just clicked the progress window.
      SetForegroundWindow(progress);
      ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == progress; }));
      WriteFileBytes(repo / "go", "");
      question = WaitForAskpass(kStepTimeout);
      ASSERT_TRUE(question);
    }
    EXPECT_EQ(question->prompt, kQuestion);
    EXPECT_EQ(question->owner, main) << "owned by the main window when it is open";
    EXPECT_EQ(GetWindow(progress, GW_OWNER), main);
    // The question is found as soon as its prompt shows, a moment before its field has the focus.
    EXPECT_TRUE(WaitFor([&] { return FocusIn(question->window) == Control(question->window, kAskpassField); }));
    ExpectQuestionInFrontAllAlong(*question, progress);

    // A click on the progress window brings it in front for a moment; it goes behind the
    // question again by itself, and leaves the focus where the user put it.
    SetForegroundWindow(progress);
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == progress; }));
    EXPECT_TRUE(WaitFor([&] { return InFrontOf(question->window, progress); }, std::chrono::seconds(2)))
        << VisibleOrder();
    EXPECT_EQ(GetForegroundWindow(), progress) << "the click's choice stands";

    AnswerAskpass(*question, kAskpassAccept, "ana");
    ASSERT_TRUE(session.WaitForBoxes(1, kStepTimeout));
    const MessageBoxRecord box = session.Boxes()[0];
    EXPECT_EQ(box.title, title);
    EXPECT_EQ(box.text.rfind("OK:\n", 0), 0u) << box;
    EXPECT_EQ(ReadFileBytes(repo / "answer"), "ana\n");
    if (c.mainWindow) PostMessageW(main, WM_CLOSE, 0, 0);
    const RunResult& r = session.WaitForExit();
    EXPECT_FALSE(r.timedOut) << r;
  }
}

// A helper that git starts asks in a window of its own (the credential manager's sign-in, a
// passphrase entry): a visible window of a process in the run's job is a question like ours, and
// the progress window opens behind it and stays there, a click on it included. Here git is a
// stand-in whose push starts the probe window program and waits for it.
TEST_F(QuestionFront, AWindowOfAHelperInTheRunsJobStaysInFrontOfTheProgressWindow) {
  GitReplacedBy git(JoinPath(DriverFolder(), "helper_window_git.exe"));
  TempDir dir;
  LaunchOptions options;
  // The branch given: the stand-in's push is the one run.
  options.tail = FerrovaneTail({"--push", "--branch", "main", "--repo", dir.Path()});
  options.env = {EnvChange::Unset("PB_TOOL_Project"), EnvChange::Set("FERROVANE_TEST_HELPER", ProbeWindowExe())};
  Session session(options);
  HWND helper = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (helper = FindWindowW(L"FerrovaneProbe", nullptr)) != nullptr; }, kStepTimeout));
  const HWND progress = session.WaitForWindow(kWindowClass, "Git push", kStepTimeout);
  ASSERT_NE(progress, nullptr);
  const auto expectBehindAllAlong = [&] {
    const ULONGLONG end = GetTickCount64() + kWatched.count();
    bool previous = false, fault = false;
    while (GetTickCount64() < end && !fault) {
      const bool now = !InFrontOf(helper, progress);
      fault = now && previous;
      previous = now;
      Sleep(10);
    }
    EXPECT_FALSE(fault) << "the progress window stands in front of the helper's window:" << VisibleOrder();
  };
  expectBehindAllAlong();
  // A click on the progress window: it goes behind the helper's window again by itself.
  SetForegroundWindow(progress);
  EXPECT_TRUE(WaitFor([&] { return InFrontOf(helper, progress); }, std::chrono::seconds(2))) << VisibleOrder();
  expectBehindAllAlong();
  PostMessageW(helper, WM_CLOSE, 0, 0);
  ASSERT_TRUE(session.WaitForBoxes(1, kStepTimeout));
  EXPECT_EQ(session.Boxes()[0].title, "Git push");
  EXPECT_EQ(session.Boxes()[0].text.rfind("OK:\n", 0), 0u) << session.Boxes()[0];
  EXPECT_FALSE(session.WaitForExit().timedOut);
}

}  // namespace
}  // namespace ferrovane::wine
