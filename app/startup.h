// The pure rules of start-up: the program's title and where the settings live (the check of git
// is git/startup_check.h).
#pragma once

#include <string>

namespace ferrovane {

inline constexpr char kProgramTitle[] = "Ferrovane";
// Before the text of an error that nothing else reported.
inline constexpr char kUnexpectedErrorPrefix[] = "Erreur inattendue : ";

// The Documents folder with a trailing backslash, then "Ferrovane\". An empty Documents path
// gives a folder at the root of the current drive.
std::string SettingsFolderFor(std::string documents);

// "settings.prefs" in that folder.
std::string SettingsFileFor(const std::string& settingsFolder);

}  // namespace ferrovane
