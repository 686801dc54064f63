#include "settings/settings_format.h"

#include <vector>

#include "base/ascii_text.h"

namespace ferrovane {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimStart(std::string_view s) {
  while (!s.empty() && IsBlankOrTab(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view TrimEnd(std::string_view s) {
  while (!s.empty() && IsBlankOrTab(s.back())) s.remove_suffix(1);
  return s;
}

// The lines of the text; runs of CR and LF only separate lines, so no line is empty.
std::vector<std::string_view> Lines(std::string_view text) {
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

}  // namespace

std::string SettingsFileBytes(const std::string& remote, const std::string& branch) {
  std::string bytes(kUtf8Mark);
  bytes += "\r\n";
  bytes += std::string("[") + kSettingsGroup + "]\r\n";
  bytes += std::string(kRemoteKey) + " = " + remote + "\r\n";
  bytes += std::string(kBranchKey) + " = " + branch + "\r\n";
  return bytes;
}

bool HasUtf8Mark(std::string_view bytes) { return bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark; }

std::optional<std::string> LookupSetting(std::string_view text, std::string_view group, std::string_view key) {
  bool inGroup = false;
  bool groupFound = false;
  for (std::string_view line : Lines(text)) {
    line = TrimStart(line);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      if (groupFound) return std::nullopt;  // only the first matching group counts
      const std::string_view rest = line.substr(1);
      inGroup = SameAsciiName(rest.substr(0, rest.find(']')), group);
      groupFound = inGroup;
      continue;
    }
    if (!inGroup) continue;
    // A line without "=" holds no value and is passed over.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    if (SameAsciiName(TrimEnd(line.substr(0, eq)), key)) return std::string(TrimEnd(TrimStart(line.substr(eq + 1))));
  }
  return std::nullopt;
}

}  // namespace ferrovane
