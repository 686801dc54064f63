#include "integration/installation.h"

#include "git/repo_resolution.h"

namespace ferrovane {

InstallationPaths DeriveInstallationPaths(const std::string& ideExe, const std::string& toolsFile,
                                          const std::string& themeArchive) {
  InstallationPaths paths;
  const size_t last = ideExe.find_last_of("\\/");
  paths.ideFolder = last == std::string::npos ? std::string() : ideExe.substr(0, last + 1);
  paths.themesFolder = paths.ideFolder + "Themes\\";
  paths.themeDestination = paths.themesFolder + FileNamePart(themeArchive);
  paths.importParameters = "/A \"" + toolsFile + "\"";
  return paths;
}

std::string InstallationSuccessText(const std::string& themeDestination) {
  return "Intégration importée !\n- Thème copié dans: " + themeDestination + "\n- Outils importés via /A";
}

}  // namespace ferrovane
