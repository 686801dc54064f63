#include "settings/settings_format.h"

#include <vector>

#include "base/preference_text.h"

namespace ferrovane {
std::string SettingsFileBytes(const std::string& remote, const std::string& branch) {
  std::string bytes(kUtf8Mark);
  bytes += "\r\n";
  bytes += std::string("[") + kSettingsGroup + "]\r\n";
  bytes += std::string(kRemoteKey) + " = " + remote + "\r\n";
  bytes += std::string(kBranchKey) + " = " + branch + "\r\n";
  return bytes;
}

std::optional<std::string> LookupSetting(std::string_view text, std::string_view group, std::string_view key) {
  const std::vector<PreferenceGroup> groups = ReadPreferenceGroups(text);
  // Only the first group of that name counts, and in it the first key of that name.
  const PreferenceGroup* found = FindPreferenceGroup(groups, group);
  const PreferenceKey* value = found ? FindPreferenceKey(found->keys, key) : nullptr;
  if (!value) return std::nullopt;
  return value->value;
}

}  // namespace ferrovane
