#include "ui/status_list_win.h"

#include <algorithm>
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
  // Each line takes its text and a NUL: at most the piece's size, and one line per line feed.
  lines.Reserve(wide.size() + 1, static_cast<size_t>(std::count(wide.begin(), wide.end(), L'\n')) + 1);
  ForEachStatusListLine(std::wstring_view(wide), [&lines](std::wstring_view line) { lines.Add(line); });
  window.ShowMoreLines(list);
}

}  // namespace ferrovane
