// The pure rules of start-up: where the settings live and what counts as git being present.
#pragma once

#include <string>

namespace ferrovane {

inline constexpr char kProgramTitle[] = "Ferrovane";
// Before the text of an error that nothing else reported.
inline constexpr char kUnexpectedErrorPrefix[] = "Erreur inattendue : ";

// "Git n'est pas détecté à l'emplacement prévu : " and git's path: the one found, else the
// usual one.
std::string GitMissingWarning(const std::string& gitPath);

// The Documents folder with a trailing backslash, then "Ferrovane\". An empty Documents path
// gives a folder at the root of the current drive.
std::string SettingsFolderFor(std::string documents);

// "settings.prefs" in that folder.
std::string SettingsFileFor(const std::string& settingsFolder);

// Git answered "--version" with exit code 0 and "git version" somewhere in its output.
bool LooksLikeGitVersion(long long exitCode, const std::string& output);

}  // namespace ferrovane
