#include "app/startup.h"

#include "base/ascii_text.h"

namespace ferrovane {

std::string GitMissingWarning(const std::string& gitPath) {
  return "Git n'est pas détecté à l'emplacement prévu : " + gitPath;
}

std::string SettingsFolderFor(std::string documents) {
  if (documents.empty() || documents.back() != '\\') documents += '\\';
  return documents + "Ferrovane\\";
}

std::string SettingsFileFor(const std::string& settingsFolder) { return settingsFolder + "settings.prefs"; }

bool LooksLikeGitVersion(long long exitCode, const std::string& output) {
  return exitCode == 0 && AsciiLower(output).find("git version") != std::string::npos;
}

}  // namespace ferrovane
