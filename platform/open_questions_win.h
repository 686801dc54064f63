// Which windows count as open questions, and the rule that keeps a window of ours (the progress
// window of a git run) behind them. Our question windows: a window that waits for the user's answer
// (git's and ssh's question in our askpass window, and any other of its kind) stands in front of
// every other window of ours until it is answered, whichever process of ours shows it. A question
// carries a mark on its window, which every process can read; a window of ours that could cover one
// (the progress window of a git run) opens behind the open questions and keeps itself there.
#pragma once

#include <windows.h>

#include <vector>

namespace ferrovane::platform {

// Marks the window as a question of ours, for every process. Done before it shows (see
// FixedWindow::AsQuestion), so that no window of ours opens over it unaware; the mark is removed
// as the window goes (UnmarkQuestion), since a window property outliving its window is left to
// the system.
void MarkAsQuestion(HWND window);
void UnmarkQuestion(HWND window);

// While it lives, the visible top-level windows of the processes in the jobs it names count as
// open questions too, for this process's looks: git's helpers ask in windows of their own (the
// credential manager's sign-in, a passphrase entry, an agent's confirmation), which nothing of
// ours may cover either. At its end the jobs named before it count again.
class JobQuestions {
 public:
  JobQuestions();
  ~JobQuestions();
  JobQuestions(const JobQuestions&) = delete;
  JobQuestions& operator=(const JobQuestions&) = delete;

  // From now on these jobs (valid until the next call or the end).
  void Count(std::vector<HANDLE> jobs);

 private:
  std::vector<HANDLE> before_;
};

// The visible question of ours that stands lowest in the z-order; null when none is open.
HWND LowestOpenQuestion();

// The open questions as the last look found them.
struct QuestionsSeen {
  HWND front = nullptr;   // the question in front of the others; null when none was open
  HWND lowest = nullptr;  // the one lowest in the z-order
};

// Keeps the window behind every open question: when it stands above one, it goes right behind
// the lowest, without being activated. When a question has come since the last look (`seen`,
// which this updates) while a window of this process has the foreground, the foreground passes
// to that question: ours to give, never taken from another program.
void StayBehindQuestions(HWND window, QuestionsSeen& seen);

// True when the window no longer stands right behind the question it was put behind: a look is
// then due. One call to the system, for every cycle of a wait.
bool MovedSinceLastLook(HWND window, const QuestionsSeen& seen);

}  // namespace ferrovane::platform
