#include "platform/open_questions_win.h"

#include <algorithm>
#include <utility>

#include "platform/handle_win.h"

namespace ferrovane::platform {
namespace {

// A window property: its name is a global atom, so that another process reads the mark.
constexpr wchar_t kQuestionMark[] = L"Ferrovane.Question";
// The jobs whose windows count as questions (JobQuestions). The looks are made on the thread of
// our windows.
std::vector<HANDLE>& CountedJobs() {
  static std::vector<HANDLE> jobs;
  return jobs;
}

// Whether the process runs in one of the jobs. The full right to ask is opened first: Wine wants
// it, where Windows takes the limited one too (the only one it gives for some processes).
bool InAnyJob(DWORD process, const std::vector<HANDLE>& jobs) {
  Handle opened(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, process));
  if (!opened) opened.Reset(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
  if (!opened) return false;
  for (HANDLE job : jobs) {
    BOOL in = FALSE;
    if (IsProcessInJob(opened.Get(), job, &in) && in) return true;
  }
  return false;
}

// Where the open questions stand against one window, read in one pass from the top.
struct QuestionsAround {
  bool IsOpenQuestion(HWND candidate) {
    return IsWindowVisible(candidate) && (GetPropW(candidate, kQuestionMark) || IsHelpers(candidate));
  }
  // A window of a process in a counted job; each process is asked about once a look.
  bool IsHelpers(HWND candidate) {
    if (CountedJobs().empty()) return false;
    DWORD process = 0;
    GetWindowThreadProcessId(candidate, &process);
    if (process == 0 || process == GetCurrentProcessId()) return false;
    const auto known =
        std::find_if(processes.begin(), processes.end(), [&](const auto& p) { return p.first == process; });
    if (known != processes.end()) return known->second;
    const bool helper = InAnyJob(process, CountedJobs());
    processes.emplace_back(process, helper);
    return helper;
  }
  std::vector<std::pair<DWORD, bool>> processes;  // asked about in this look
  HWND window = nullptr;
  HWND front = nullptr;   // the question in front of all others
  HWND lowest = nullptr;  // the one lowest in the z-order
  bool windowSeen = false;
  bool windowAbove = false;  // the window stands above at least one question
};

BOOL CALLBACK Look(HWND candidate, LPARAM lParam) {
  auto& around = *reinterpret_cast<QuestionsAround*>(lParam);
  if (candidate == around.window) {
    around.windowSeen = true;
  } else if (around.IsOpenQuestion(candidate)) {
    if (!around.front) around.front = candidate;
    around.lowest = candidate;
    if (around.windowSeen) around.windowAbove = true;
  }
  return TRUE;
}

QuestionsAround QuestionsAroundWindow(HWND window) {
  QuestionsAround around;
  around.window = window;
  EnumWindows(&Look, reinterpret_cast<LPARAM>(&around));  // top-level windows, front first
  return around;
}

bool ForegroundIsOurs() {
  DWORD process = 0;
  const HWND foreground = GetForegroundWindow();
  return foreground && GetWindowThreadProcessId(foreground, &process) && process == GetCurrentProcessId();
}

}  // namespace

JobQuestions::JobQuestions() : before_(CountedJobs()) {}

JobQuestions::~JobQuestions() { CountedJobs() = std::move(before_); }

void JobQuestions::Count(std::vector<HANDLE> jobs) { CountedJobs() = std::move(jobs); }

void MarkAsQuestion(HWND window) { SetPropW(window, kQuestionMark, reinterpret_cast<HANDLE>(1)); }

void UnmarkQuestion(HWND window) { RemovePropW(window, kQuestionMark); }

HWND LowestOpenQuestion() { return QuestionsAroundWindow(nullptr).lowest; }

void StayBehindQuestions(HWND window, QuestionsSeen& seen) {
  if (!window) return;
  const QuestionsAround around = QuestionsAroundWindow(window);
  if (around.windowAbove) {
    SetWindowPos(window, around.lowest, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  }
  // Only on a question's coming: a click on the window afterwards is the user's own choice, and
  // moving the foreground away in the middle of it would lose the click.
  if (around.front && around.front != seen.front && ForegroundIsOurs()) SetForegroundWindow(around.front);
  seen.front = around.front;
  seen.lowest = around.lowest;
}

bool MovedSinceLastLook(HWND window, const QuestionsSeen& seen) {
  return window && seen.lowest && GetWindow(window, GW_HWNDPREV) != seen.lowest;
}

}  // namespace ferrovane::platform
