// Our open window and whether it takes input: the one rule that every window, box and chooser of
// ours follows, kept here alone.
//
// One window of ours is open at a time: the main window, the commit window, the setup assistant
// or, in the process that git starts to ask, the askpass window. It becomes the open window as it
// shows (FixedWindow::Open, OpenQuestion, Show) and stops being it as it closes. Everything else
// that shows meanwhile belongs to it and stands over it: a box or a chooser (RunModal), the
// progress window of a git run and a question of git's (FixedWindow::OpenOverOpenWindow).
//
// Who disables it and enables it again, and nobody else:
// - an action of the window (BusyWindowGuard): it is busy, disabled so that no click or key can
//   reach it, with the wait cursor; at the end the input that arrived meanwhile is dropped and it
//   takes input again, its focus where it was;
// - a box or a chooser (RunModal): the box disables it for as long as it is open and enables it
//   as it closes, so that the system gives the activation back to our window rather than to
//   another program's; over a busy window the box is handed the window enabled, and the window is
//   busy again afterwards;
// - a window that stands over it (a progress window, a question of git's) leaves it as it is; as
//   one closes while active, over a disabled window, the window takes input for that moment, for
//   the same reason (CloseWindowOfOurs).
#pragma once

#include <windows.h>

namespace ferrovane::platform {

// The window of ours that is open now, or null: every box shown meanwhile belongs to it.
HWND OpenWindow();

// The window has shown as our open window (see above).
void BecomeOpenWindow(HWND window);

// Destroys a window of ours, which stops being the open window if it was. `over` is the open
// window it stands over (null for any other): when the window is active and `over` disabled,
// `over` takes input for the moment of the destruction, as it does when a box over it closes,
// since the system gives the activation to an owner only when it is enabled.
void CloseWindowOfOurs(HWND window, HWND over);

// While it lives the open window is busy (see above).
class BusyWindowGuard {
 public:
  BusyWindowGuard();
  ~BusyWindowGuard();
  BusyWindowGuard(const BusyWindowGuard&) = delete;
  BusyWindowGuard& operator=(const BusyWindowGuard&) = delete;

 private:
  HCURSOR previous_;
  HWND window_ = nullptr;  // the window this guard disabled
  HWND focus_ = nullptr;
};

// While it lives, a window that an action of the open window opens over it (owned by it, the
// open window busy) is the open window in its place, and takes the rule for itself: its own
// actions make it busy, its boxes belong to it. At the end the open window and its busy state
// are as they were.
class OpenWindowInPlace {
 public:
  OpenWindowInPlace();
  ~OpenWindowInPlace();
  OpenWindowInPlace(const OpenWindowInPlace&) = delete;
  OpenWindowInPlace& operator=(const OpenWindowInPlace&) = delete;

 private:
  HWND open_;
  HWND busy_;
};

namespace detail {
// The window's state around a modal box or chooser: see RunModal.
class ModalOver {
 public:
  ModalOver();
  ~ModalOver();
  ModalOver(const ModalOver&) = delete;
  ModalOver& operator=(const ModalOver&) = delete;
  HWND Owner() const { return owner_; }

 private:
  HWND owner_ = nullptr;
  bool wasBusy_ = false;
};
}  // namespace detail

// Runs a modal box or chooser over our open window (see above): `show(owner)` opens it with that
// owner (null when no window of ours is open) and returns once it is closed; RunModal hands back
// its result. Every box and chooser goes through here.
template <class Show>
auto RunModal(Show&& show) {
  const detail::ModalOver modal;
  return show(modal.Owner());
}

}  // namespace ferrovane::platform
