// Fixed-size windows built from a table of controls (controls_win.h), their tool tips, the lines
// of their lists (list_lines_win.h), the wait for their next event, and the loop that runs a
// window's actions while it is busy (open_window_win.h).
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/window_layout.h"
#include "platform/display_win.h"
#include "platform/list_lines_win.h"
#include "platform/open_window_win.h"

namespace ferrovane::platform {

// What the wait for the next event hands back.
struct WindowEvent {
  // Selection: the selected line of a list changed (by a click, a key or the program).
  enum class Kind { Control, Close, Selection } kind = Kind::Close;
  int control = 0;  // the number of the control that raised it
};

// A top-level window of a fixed inner size (96-DPI units, scaled), with the system menu and
// close box only, centred on the primary screen and shown at once; its controls use the
// desktop's message font and take Tab and Shift+Tab in creation order.
class FixedWindow {
 public:
  FixedWindow() = default;
  ~FixedWindow();
  FixedWindow(const FixedWindow&) = delete;
  FixedWindow& operator=(const FixedWindow&) = delete;

  // False when the window cannot be created. It becomes our open window (open_window_win.h). With
  // an owner (a window of another process may own it) it stands over that window and stays in
  // front of it.
  bool Open(const std::string& title, int innerWidth, int innerHeight, HWND owner = nullptr);
  // The same for a question (see open_questions_win.h): marked as one before it shows, then
  // brought to the front, with the focus when the system allows it (the program that asked
  // allowed it), else in front of the others without it.
  bool OpenQuestion(const std::string& title, int innerWidth, int innerHeight, HWND owner);
  // The same for a window that stands over our open window (none: in the middle of the screen)
  // and leaves it as it is (open_window_win.h). It takes the focus only when a window of ours
  // has it; else it shows in front without it. With `behind` (an open question) it shows right
  // behind that window, without the focus.
  bool OpenOverOpenWindow(const std::string& title, int innerWidth, int innerHeight, HWND behind = nullptr);
  // Called before it opens: the window never stands in front of a question of ours
  // (open_questions_win.h). Whatever moves it to the front, the system or a click, it stops
  // right behind the lowest open question.
  void NeverAboveQuestions() { neverAboveQuestions_ = true; }
  // Called before it opens (OpenQuestion does it itself): the window is a question of ours
  // (open_questions_win.h), marked as one before it shows, so that no window of ours opens over
  // it unaware, and unmarked as it goes.
  void AsQuestion() { question_ = true; }
  // Called before it opens: the window has a sizing border and a maximise box, and is never
  // smaller than that inner size (96-DPI units, scaled). Its holder places the controls.
  void MakeResizable(int smallestInnerWidth, int smallestInnerHeight) {
    smallest_ = {smallestInnerWidth, smallestInnerHeight};
  }
  // The window's messages go first to the hook (its size, the notifications of a view it holds,
  // its reader's messages of its own); true: handled, with that result.
  using Hook = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)>;
  void SetHook(Hook hook) { hook_ = std::move(hook); }
  // The messages that the waits take from the queue for the window or its controls go first to
  // the filter (keys and clicks a window handles itself); true: taken, not dispatched.
  using Filter = std::function<bool(const MSG& message)>;
  void SetFilter(Filter filter) { filter_ = std::move(filter); }
  // The wait hands this event back as if the control had been clicked.
  void PostEvent(int control) { pending_.push_back({WindowEvent::Kind::Control, control}); }
  // The same as Open for a window built hidden, its controls filled before anyone sees them: it
  // shows, and becomes our open window, at Show().
  bool OpenHidden(const std::string& title, int innerWidth, int innerHeight);
  void Show();
  // The top-level window, to own the boxes and choosers it opens.
  HWND Hwnd() const { return window_; }

  // Creates the control on the window; null on failure.
  HWND AddControl(const ControlSpec& entry);
  HWND Control(int number) const { return GetDlgItem(window_, number); }
  // Gives the control its tool tip (shown also while the window is inactive, "&" as itself).
  void SetToolTip(int number, const std::string& text);

  // The lines of a list control of this window. Change them, then show them: ClearList empties
  // the list and takes it back to its top, ShowMoreLines shows lines added at the end.
  ListLines& LinesOf(int number) { return lists_[number]; }
  // From now on a double click or Enter on a line of that list is an event of the list.
  void ActivateLinesOf(int number) { activating_.push_back(number); }
  void ClearList(int number);
  void ShowMoreLines(int number);

  // Blocks until the next click of a control or close request, dispatching everything else.
  WindowEvent WaitForEvent();
  // Handles what is queued for this window and its controls now, without waiting, and hands
  // back its next event if one has come. Esc presses the control numbered IDCANCEL.
  std::optional<WindowEvent> PollEvent();

  // Closes the window (CloseWindowOfOurs).
  void Close();

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool Create(const std::string& title, int innerWidth, int innerHeight, HWND owner, DWORD visible);

  HWND window_ = nullptr;
  HWND over_ = nullptr;  // the window it stands over (Open's owner, OpenOverOpenWindow's open window)
  HWND toolTips_ = nullptr;
  HFONT font_ = nullptr;
  Dpi dpi_;
  bool neverAboveQuestions_ = false;
  bool question_ = false;
  std::vector<WindowEvent> pending_;
  std::map<int, ListLines> lists_;
  std::vector<int> activating_;
  SIZE smallest_{0, 0};  // of a resizable window
  Hook hook_;
  Filter filter_;
};

// An action of a window: the control whose click runs it, and the member of the window's state
// that it runs.
template <class State>
struct WindowAction {
  int control;
  void (State::*run)();
};

// Runs the window's events until it is closed, by the user or by an action: a click on a
// control of the table runs its action while the window is busy (BusyWindowGuard). A click on any
// other control (a label, a field, a list, a check box) runs nothing, so the input that follows it
// is kept.
template <class State, size_t N>
void RunWindowActions(FixedWindow& window, State& state, const WindowAction<State> (&actions)[N]) {
  while (window.Hwnd()) {
    const WindowEvent event = window.WaitForEvent();
    if (event.kind == WindowEvent::Kind::Close) return;
    if (event.kind != WindowEvent::Kind::Control) continue;  // a selection that moved runs nothing
    for (const WindowAction<State>& action : actions) {
      if (action.control != event.control) continue;
      BusyWindowGuard busy;
      (state.*action.run)();
      break;
    }
  }
}

}  // namespace ferrovane::platform
