#include "settings/settings_format.h"

#include <vector>

#include "base/ascii_text.h"
#include "base/preference_text.h"

namespace ferrovane {
namespace {

std::string_view TrimStart(std::string_view s) { return TrimStartBlanksAndTabs(s); }
std::string_view TrimEnd(std::string_view s) { return TrimEndBlanksAndTabs(s); }

}  // namespace

std::string SettingsFileBytes(const std::string& remote, const std::string& branch) {
  std::string bytes(kUtf8Mark);
  bytes += "\r\n";
  bytes += std::string("[") + kSettingsGroup + "]\r\n";
  bytes += std::string(kRemoteKey) + " = " + remote + "\r\n";
  bytes += std::string(kBranchKey) + " = " + branch + "\r\n";
  return bytes;
}

std::optional<std::string> LookupSetting(std::string_view text, std::string_view group, std::string_view key) {
  bool inGroup = false;
  bool groupFound = false;
  for (std::string_view line : PreferenceLines(text)) {
    line = TrimStart(line);
    if (line.empty() || line.front() == ';') continue;
    if (const auto name = GroupHeaderName(line)) {
      if (groupFound) return std::nullopt;  // only the first matching group counts
      inGroup = SameAsciiName(*name, group);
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
