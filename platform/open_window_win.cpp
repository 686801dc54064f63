#include "platform/open_window_win.h"

namespace ferrovane::platform {
namespace {

// The rule's whole state (open_window_win.h).
HWND openWindow = nullptr;  // one window of ours is open at a time
HWND busyWindow = nullptr;  // the open window while a BusyWindowGuard has it disabled

void DropQueuedInput() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  while (PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
  while (PeekMessageW(&msg, nullptr, WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK, PM_REMOVE)) {
  }
}

}  // namespace

HWND OpenWindow() { return openWindow; }

void BecomeOpenWindow(HWND window) { openWindow = window; }

void CloseWindowOfOurs(HWND window, HWND over) {
  if (openWindow == window) openWindow = nullptr;
  const bool handBack = over && GetActiveWindow() == window && IsWindow(over) && !IsWindowEnabled(over);
  if (handBack) EnableWindow(over, TRUE);
  DestroyWindow(window);
  if (handBack) EnableWindow(over, FALSE);
}

BusyWindowGuard::BusyWindowGuard() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {
  if (!openWindow || busyWindow || !IsWindowEnabled(openWindow)) return;
  window_ = openWindow;
  // Disabling takes the focus away: remember it to give it back.
  const HWND focus = GetFocus();
  if (focus && (focus == window_ || IsChild(window_, focus))) focus_ = focus;
  EnableWindow(window_, FALSE);
  busyWindow = window_;
}

BusyWindowGuard::~BusyWindowGuard() {
  // While the window is still disabled: a click retrieved now is judged against it and lost.
  DropQueuedInput();
  if (window_) {
    busyWindow = nullptr;
    if (IsWindow(window_)) {
      EnableWindow(window_, TRUE);
      // Only an active window takes the focus back: setting it would otherwise activate the
      // window behind the user's back.
      if (focus_ && IsWindow(focus_) && GetActiveWindow() == window_ && !GetFocus()) SetFocus(focus_);
    }
  }
  SetCursor(previous_);
}

OpenWindowInPlace::OpenWindowInPlace() : open_(openWindow), busy_(busyWindow) { busyWindow = nullptr; }

OpenWindowInPlace::~OpenWindowInPlace() {
  openWindow = open_ && IsWindow(open_) ? open_ : nullptr;
  busyWindow = busy_ && IsWindow(busy_) ? busy_ : nullptr;
}

namespace detail {

ModalOver::ModalOver() : owner_(openWindow) {
  if (!owner_ || owner_ != busyWindow) return;
  wasBusy_ = true;
  EnableWindow(owner_, TRUE);
}

ModalOver::~ModalOver() {
  if (!wasBusy_ || !IsWindow(owner_)) return;
  EnableWindow(owner_, FALSE);
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

}  // namespace detail

}  // namespace ferrovane::platform
