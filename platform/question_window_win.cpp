#include "platform/question_window_win.h"

namespace ferrovane::platform {
namespace {

// A window property: its name is a global atom, so that another process reads the mark.
constexpr wchar_t kQuestionMark[] = L"Ferrovane.Question";

bool IsOpenQuestion(HWND window) { return IsWindowVisible(window) && GetPropW(window, kQuestionMark); }

// Where the open questions stand against one window, read in one pass from the top.
struct QuestionsAround {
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
  } else if (IsOpenQuestion(candidate)) {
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

void MarkAsQuestion(HWND window) { SetPropW(window, kQuestionMark, reinterpret_cast<HANDLE>(1)); }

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
