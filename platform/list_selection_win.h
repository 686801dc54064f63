// The one selected line of a list (a list view with single selection).
#pragma once

#include <windows.h>

namespace ferrovane::platform {

// The selected line, or -1 when none is.
int SelectedLine(HWND list);
// Selects the line and gives it the focus mark, scrolled into view; -1 selects none.
void SelectLine(HWND list, int line);

}  // namespace ferrovane::platform
