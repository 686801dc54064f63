#include "base/preference_text.h"

namespace ferrovane {
namespace {

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool HasUtf8Mark(std::string_view bytes) { return bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark; }

std::vector<std::string_view> PreferenceLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    if (i > start) lines.push_back(text.substr(start, i - start));
  }
  return lines;
}

std::string_view TrimStartBlanksAndTabs(std::string_view s) {
  while (!s.empty() && IsBlankOrTab(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view TrimEndBlanksAndTabs(std::string_view s) {
  while (!s.empty() && IsBlankOrTab(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view TrimBlanksAndTabs(std::string_view s) { return TrimEndBlanksAndTabs(TrimStartBlanksAndTabs(s)); }

}  // namespace ferrovane
