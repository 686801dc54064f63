/*
 * Words the warning about a missing git and judges a version answer.
 */
#include "git/startup_check.h"

#include "base/ascii_text.h"

namespace ferrovane {

std::string GitMissingWarning(const std::string& gitPath) {
  return "Git n'est pas détecté à l'emplacement prévu : " + gitPath +
         "\n\nInstallez Git for Windows, puis relancez Ferrovane.";
}

bool LooksLikeGitVersion(long long exitCode, const std::string& output) {
  // Lower-casing first lets "Git Version" pass too, and text may surround it.
  return exitCode == 0 && AsciiLower(output).find("git version") != std::string::npos;
}

}  // namespace ferrovane
