// Which window comes to the front: ours, and those of the programs we start.
#pragma once

#include <windows.h>

#include <string>

namespace ferrovane::platform {

// Lets a program that we start, or that it starts (our askpass window, run by git or ssh), come
// to the front in our place.
void AllowForegroundForWhatWeStart();
// The same, only when it costs nothing: in a process that has loaded the window library already
// (a process without windows would load it for this alone).
void AllowForegroundIfWindowsLoaded();
// Brings the window to the front.
void BringToFront(HWND window);
// The window whose handle the text gives in decimal, when it exists; null otherwise: the window
// of ours that another process of ours names.
HWND ExistingWindow(const std::string& decimalHandle);

}  // namespace ferrovane::platform
