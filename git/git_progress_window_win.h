// The window that a git run shows once it has lasted a while: the operation, how long git has
// been at it, the last line git wrote, and a button that stops it.
#pragma once

#include <string>

#include "platform/fixed_window_win.h"
#include "platform/open_questions_win.h"

namespace ferrovane {

class GitProgressWindow {
 public:
  // Opens the window with that title over our open window when there is one (which stays
  // disabled), else over the screen. It never stands in front of a question of ours (see
  // platform/open_questions_win.h): it opens behind an open one, and goes behind one that
  // comes later.
  explicit GitProgressWindow(const std::string& title);
  GitProgressWindow(const GitProgressWindow&) = delete;
  GitProgressWindow& operator=(const GitProgressWindow&) = delete;

  // The run it tells of: the title, the text of its time, git's last line. What has not changed
  // is left as it stands.
  void Show(const std::string& title, const std::string& status, const std::string& lastLine);
  // Handles the window's input; true once the user has asked to stop: "Annuler", Esc or the
  // close box.
  bool StopAsked();

 private:
  void Update(std::string& shown, const std::string& text, HWND where);
  void StayBehindQuestions();

  platform::FixedWindow window_;
  bool stopAsked_ = false;
  platform::QuestionsSeen questions_;
  unsigned long long lastQuestionCheck_ = 0;
  std::string title_, status_, lastLine_;
};

}  // namespace ferrovane
