// Looking at another process's windows from the outside: finding them, reading their texts,
// classes and positions, pressing buttons. Texts travel by window messages (WM_GETTEXT): under
// Wine, GetWindowTextW of another process's Edit returns "".
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace ferrovane::wine {

constexpr auto kMessageTimeout = std::chrono::milliseconds(2000);

// Top-level windows of a process, in z-order (top first); hidden ones too.
std::vector<HWND> TopLevelWindows(DWORD processId);
// The first visible top-level window of the process whose class and title match; an empty
// className or title matches any. Null when there is none.
HWND FindTopLevel(DWORD processId, std::string_view className, std::string_view title = {});
// The same, waiting for it to appear.
HWND WaitForTopLevel(DWORD processId, std::string_view className, std::string_view title,
                     std::chrono::milliseconds timeout);

// Direct children, in z-order.
std::vector<HWND> Children(HWND parent);
// The control with that number (GetDlgItem); null when absent.
HWND Control(HWND parent, int id);
std::string Text(HWND window);
std::string ClassName(HWND window);
bool HasClass(HWND window, std::string_view className);  // without regard to case
LONG_PTR Style(HWND window);

RECT ScreenRect(HWND window);   // window rectangle in screen coordinates
RECT ClientRect(HWND window);   // client area, (0,0) at its top left
// The control's window rectangle in its parent's client coordinates.
RECT RectInParent(HWND control);

// SendMessageW that gives up after kMessageTimeout (0 then), so that a hung program cannot hang
// the driver.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The texts of a list-like control's items, by its count, text-length and text messages.
std::vector<std::string> ItemTexts(HWND control, UINT countMessage, UINT lengthMessage, UINT textMessage);

// Presses a button as a click would: WM_COMMAND BN_CLICKED to its parent, posted so that a box
// the click opens does not block the driver.
void Click(HWND button);

}  // namespace ferrovane::wine
