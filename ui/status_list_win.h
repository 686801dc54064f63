// The status list's lines from git's status text, as the main window shows them.
#pragma once

#include <string_view>

#include "platform/window_win.h"

namespace ferrovane {

// Adds the lines of a piece of status text made of whole lines (UTF-8), converted once.
void AddStatusLines(std::string_view text, platform::ListLines& lines);

}  // namespace ferrovane
