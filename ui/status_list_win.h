// The status list's lines from git's status text, as the main window shows them.
#pragma once

#include <string_view>

#include "platform/fixed_window_win.h"
#include "ui/main_window_layout.h"

namespace ferrovane {

// Replaces the lines of the window's status list (the main window's, unless another list is
// named) with those of a status text (UTF-8).
void FillStatusList(platform::FixedWindow& window, std::string_view statusText, int list = StatusList);
// Adds the lines of a piece of status text made of whole lines at the end of the status list.
void AppendToStatusList(platform::FixedWindow& window, std::string_view text, int list = StatusList);

}  // namespace ferrovane
