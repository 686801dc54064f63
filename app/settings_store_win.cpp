/*
 * Reads and writes the default remote and branch in one settings file, with the text rules left to
 * the settings format functions and the disk work to the platform ones.
 */
#include "app/settings_store.h"

#include "app/settings_format.h"
#include "platform/files_win.h"

namespace ferrovane {

int LoadSettings(const std::string& path, StoredDefaults& defaults) {
  // Set before the read, so that a missing file or key still leaves both defaults filled.
  defaults = {kDefaultRemote, kDefaultBranch};
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes)) return 0;
  const std::string text = HasUtf8Mark(bytes) ? bytes.substr(3) : platform::AnsiToUtf8(bytes);
  if (auto remote = LookupSetting(text, kSettingsGroup, kRemoteKey)) defaults.remote = *remote;
  if (auto branch = LookupSetting(text, kSettingsGroup, kBranchKey)) defaults.branch = *branch;
  return 1;
}

int SaveSettings(const std::string& path, const std::string& remote, const std::string& branch) {
  return platform::ReplaceFileContent(path, SettingsFileBytes(remote, branch)) ? 1 : 0;
}

}  // namespace ferrovane
