#include "git/launch_limits.h"

#include "git/git_runner.h"

namespace ferrovane {

std::string GitLaunchFailureText(const std::string& gitPath) { return "Impossible de lancer '" + gitPath + "'."; }

std::string MissingFolderText(const std::string& folder) { return "Le dossier « " + folder + " » n’existe pas."; }

std::optional<std::string> GitLaunchRefusal(size_t commandLineUnits, bool commandLineHasNul, size_t workDirUnits,
                                            const std::string& workDir) {
  // A NUL would end the command line there: the rest of it would silently vanish.
  if (commandLineHasNul) return kNulInCommandLine;
  // Counted as the limit is, with the NUL that ends the line.
  const size_t units = commandLineUnits + 1;
  if (units > kCommandLineLimit) {
    return "Ligne de commande trop longue pour git (" + std::to_string(units) + " caractères, 32 767 au plus).";
  }
  if (workDirUnits >= kWorkDirLimit) return kFolderTooLongPrefix + workDir;
  return std::nullopt;
}

}  // namespace ferrovane
