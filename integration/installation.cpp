/*
 * Builds paths, arguments and messages by joining strings, without checking that any path exists.
 * Folders are kept with their last separator, so names are appended directly.
 */
#include "integration/installation.h"

#include "base/path_parts.h"

namespace ferrovane {

InstallationPaths DeriveInstallationPaths(const std::string& ideExe, const std::string& themeArchive) {
  InstallationPaths paths;
  // "C:\PB\PureBasic.exe" gives "C:\PB\" and "C:\PB\Themes\"; a bare file name gives an empty
  // folder, which leaves the other paths relative.
  const size_t last = ideExe.find_last_of("\\/");
  paths.ideFolder = last == std::string::npos ? std::string() : ideExe.substr(0, last + 1);
  paths.themesFolder = paths.ideFolder + "Themes\\";
  paths.themeDestination = paths.themesFolder + FileNamePart(themeArchive);
  paths.portableToolsFile = paths.ideFolder + "Tools.prefs";
  return paths;
}

std::string RoamingToolsFile(const std::string& roamingFolder) {
  std::string folder = roamingFolder;
  // An empty folder gets no separator, which would make the path start at the drive's root.
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder + "PureBasic\\Tools.prefs";
}

std::string ImportParameters(const std::string& toolsFile, bool portable) {
  // The quotes keep a path with spaces as one argument.
  return std::string(portable ? "/PORTABLE " : "") + "/A \"" + toolsFile + "\"";
}

std::string InstallationSuccessText(const std::string& themeDestination, const std::string& toolsFile,
                                    const std::string& toolbarLine) {
  return "Intégration importée !\n- Thème copié dans: " + themeDestination + "\n- Outils importés dans : " + toolsFile +
         toolbarLine;
}

std::string ToolbarButtonsAddedLine(size_t count) {
  return "\n- Boutons ajoutés à la barre d’outils : " + std::to_string(count);
}

}  // namespace ferrovane
