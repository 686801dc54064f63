/*
 * Builds the settings paths as text only; the folder's closing backslash lets the file name follow
 * it directly.
 */
#include "app/startup.h"

namespace ferrovane {

std::string SettingsFolderFor(std::string documents) {
  if (documents.empty() || documents.back() != '\\') documents += '\\';
  return documents + "Ferrovane\\";
}

std::string SettingsFileFor(const std::string& settingsFolder) { return settingsFolder + "settings.prefs"; }

}  // namespace ferrovane
