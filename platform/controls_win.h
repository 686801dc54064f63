// The controls of our windows: one made from its table entry, and what a window reads and
// changes in it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "base/window_layout.h"
#include "platform/display_win.h"

namespace ferrovane::platform {

// Creates the control of the table entry on the window, scaled to the DPI, in that font; null on
// failure. A list is made ready for its lines (list_lines_win.h).
HWND CreateControl(HWND window, const ControlSpec& entry, Dpi dpi, HFONT font);
// True for a text field.
bool IsEditControl(HWND window);

std::string ControlText(HWND control);
void SetControlText(HWND control, const std::string& text);
// Gives the keyboard focus to the control.
void FocusControl(HWND control);

// Fills a drop-down list with the names, in order, after removing its items.
void FillDropDown(HWND dropDown, const std::vector<std::string>& names);
// Selects the first item equal to the name, letters compared without regard to case; leaves
// the drop-down as it was when none matches.
void SelectByName(HWND dropDown, const std::string& name);
void SetChecked(HWND checkBox, bool checked);
bool IsChecked(HWND checkBox);

// A control that is disabled takes no input and no focus; one that is hidden is no tab stop.
void EnableControl(HWND control, bool enabled);
bool IsControlEnabled(HWND control);
void ShowControl(HWND control, bool shown);
bool IsControlShown(HWND control);
// Selects a field's whole text, so that what is typed replaces it.
void SelectWholeText(HWND field);

}  // namespace ferrovane::platform
