#include "git/git_progress_window_win.h"

#include "git/git_progress.h"
#include "platform/controls_win.h"

namespace ferrovane {

namespace {

// How often the window looks for a question of ours that it may stand over.
constexpr unsigned long long kQuestionCheckMs = 100;

}  // namespace

GitProgressWindow::GitProgressWindow(const std::string& title) : title_(title) {
  // A question that git asked (a user name, a password) is open before the window: it opens
  // behind it, without the focus, which stays in the question's field.
  const HWND question = platform::LowestOpenQuestion();
  window_.NeverAboveQuestions();
  if (!window_.OpenOverOpenWindow(title, kProgressWindowWidth, kProgressWindowHeight, question))
    return;
  // Under Wine the window shows in front all the same: put right at once.
  StayBehindQuestions();
  for (const ControlSpec& entry : kProgressWindowControls) window_.AddControl(entry);
  if (GetActiveWindow() == window_.Hwnd()) SetFocus(window_.Control(ProgressCancelButton));
}

void GitProgressWindow::StayBehindQuestions() {
  lastQuestionCheck_ = GetTickCount64();
  platform::StayBehindQuestions(window_.Hwnd(), questions_);
}

void GitProgressWindow::Show(const std::string& title, const std::string& status, const std::string& lastLine) {
  Update(title_, title, window_.Hwnd());
  Update(status_, status, window_.Control(ProgressStatusText));
  Update(lastLine_, lastLine, window_.Control(ProgressLastLine));
}

void GitProgressWindow::Update(std::string& shown, const std::string& text, HWND where) {
  if (shown == text || !where) return;
  shown = text;
  platform::SetControlText(where, text);
}

bool GitProgressWindow::StopAsked() {
  while (const auto event = window_.PollEvent()) {
    if (event->kind == platform::WindowEvent::Kind::Close || event->control == ProgressCancelButton) {
      stopAsked_ = true;
      platform::EnableControl(window_.Control(ProgressCancelButton), false);
    }
  }
  // A question that comes while the window shows, or that the window's own events (a click on
  // it, the system's handling of its showing) have covered, stands in front of it again. A full
  // look costs about half a millisecond under Wine: it is made from time to time, and at once
  // when the window has moved from right behind an open question.
  if (platform::MovedSinceLastLook(window_.Hwnd(), questions_) ||
      GetTickCount64() - lastQuestionCheck_ >= kQuestionCheckMs)
    StayBehindQuestions();
  return stopAsked_;
}

}  // namespace ferrovane
