#include "ui/status_list_win.h"

#include <string>

#include "platform/text_win.h"
#include "ui/main_window_layout.h"

namespace ferrovane {

void AddStatusLines(std::string_view text, platform::ListLines& lines) {
  const std::wstring wide = platform::ToWide(text);
  ForEachStatusListLine(std::wstring_view(wide), [&lines](std::wstring_view line) { lines.Add(line); });
}

}  // namespace ferrovane
