// Which icon another process's window shows in its title bar. Its icon handles can't be drawn
// here (Wine keeps them per process), so the screen is searched for the expected picture: every
// fully opaque pixel of it must be there, at one place in the top left corner of the window.
#pragma once

#include <windows.h>

#include <string>

namespace ferrovane::wine {

struct CaptionIconMatch {
  bool found = false;
  int opaque = 0;        // opaque pixels of the expected picture
  int differing = 0;     // of these, how many differ at the best place
  POINT at{-1, -1};      // the best place, in window coordinates
};

// Looks for `icon`, drawn at size x size, in the window's top left corner (frame and title bar).
// The window must be visible and uncovered.
CaptionIconMatch FindCaptionIcon(HWND window, HICON icon, int size);

// An icon resource of a program file, loaded at that size; null when there is none. Destroy it
// with DestroyIcon.
HICON LoadProgramIcon(const std::string& exe, int resourceId, int size);

}  // namespace ferrovane::wine
