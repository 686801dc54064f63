// The start-up check of git, as rules: what counts as git being present, and the warning.
#pragma once

#include <string>

namespace ferrovane {

// "Git n'est pas détecté à l'emplacement prévu : " and git's path (the one found, else the
// usual one), then what to do about it.
std::string GitMissingWarning(const std::string& gitPath);

// Git answered "--version" with exit code 0 and "git version" somewhere in its output.
bool LooksLikeGitVersion(long long exitCode, const std::string& output);

}  // namespace ferrovane
