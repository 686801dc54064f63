#include "app/startup.h"

#include "app/command_line.h"

namespace ferrovane {

std::string SettingsFolderFor(std::string documents) {
  if (documents.empty() || documents.back() != '\\') documents += '\\';
  return documents + "Ferrovane\\";
}

std::string SettingsFileFor(const std::string& settingsFolder) { return settingsFolder + "settings.prefs"; }

bool LooksLikeGitVersion(long long exitCode, const std::string& output) {
  return exitCode == 0 && AsciiLower(output).find("git version") != std::string::npos;
}

}  // namespace ferrovane
