#include "git/git_progress_window_win.h"

#include "git/git_progress.h"

namespace ferrovane {

GitProgressWindow::GitProgressWindow(const std::string& title) : title_(title) {
  if (!window_.OpenOwned(title, kProgressWindowWidth, kProgressWindowHeight, platform::OpenWindow())) return;
  for (const ControlSpec& entry : kProgressWindowControls) window_.AddControl(entry);
  if (GetActiveWindow() == window_.Hwnd()) SetFocus(window_.Control(ProgressCancelButton));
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
      EnableWindow(window_.Control(ProgressCancelButton), FALSE);
    }
  }
  return stopAsked_;
}

}  // namespace ferrovane
