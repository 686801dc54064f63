#include "settings/settings_store.h"

#include "settings/settings_format.h"
#include "platform/files_win.h"

namespace ferrovane {
namespace {

// The program writes a few dozen bytes. A bigger file is not ours to read: it counts as
// unreadable, so the defaults stand (and saving still replaces it).
constexpr unsigned long long kMaxSettingsBytes = 1 << 20;

}  // namespace

int LoadSettings(const std::string& path, StoredDefaults& defaults) {
  defaults = {kDefaultRemote, kDefaultBranch};
  std::string text;
  if (!platform::ReadPreferenceText(path, text, kMaxSettingsBytes)) return 0;
  if (auto remote = LookupSetting(text, kSettingsGroup, kRemoteKey)) defaults.remote = *remote;
  if (auto branch = LookupSetting(text, kSettingsGroup, kBranchKey)) defaults.branch = *branch;
  return 1;
}

int SaveSettings(const std::string& path, const std::string& remote, const std::string& branch) {
  return platform::ReplaceFileContent(path, SettingsFileBytes(remote, branch)) ? 1 : 0;
}

}  // namespace ferrovane
