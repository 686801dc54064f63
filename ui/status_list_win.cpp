#include "ui/status_list_win.h"

#include <string>

#include "platform/text_win.h"
#include "ui/main_window_layout.h"

namespace ferrovane {

void FillStatusList(platform::FixedWindow& window, std::string_view statusText, int list) {
  window.ClearList(list);
  AppendToStatusList(window, statusText, list);
}

void AppendToStatusList(platform::FixedWindow& window, std::string_view text, int list) {
  // Converted once: a line feed and a space are one unit in UTF-8 and in UTF-16 alike.
  const std::wstring wide = platform::ToWide(text);
  platform::ListLines& lines = window.LinesOf(list);
  ForEachStatusListLine(std::wstring_view(wide), [&lines](std::wstring_view line) { lines.Add(line); });
  window.ShowMoreLines(list);
}

}  // namespace ferrovane
