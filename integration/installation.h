// Installing the program's IDE integration: the toolbar theme copied into the IDE's "Themes\"
// folder, and the IDE run once with /A to import the external-tool definitions.
#pragma once

#include <string>

namespace ferrovane {

inline constexpr char kInstallTitle[] = "Installation";
inline constexpr char kInvalidPaths[] =
    "Chemins invalides. Merci de sélectionner PureBasic.exe, le fichier d’outils et le thème.";
inline constexpr char kThemesFolderFailure[] = "Impossible de créer le dossier Themes : ";
inline constexpr char kThemeCopyFailure[] = "Échec de copie du thème vers : ";
inline constexpr char kImportFailure[] = "Échec de l’import des outils (/A).";

// The texts derived from the three paths.
struct InstallationPaths {
  std::string ideFolder;         // up to and including the IDE's last separator
  std::string themesFolder;      // ideFolder + "Themes\"
  std::string themeDestination;  // themesFolder + the archive's own file name
  std::string importParameters;  // /A "<tools file>"
};
InstallationPaths DeriveInstallationPaths(const std::string& ideExe, const std::string& toolsFile,
                                          const std::string& themeArchive);

// "Intégration importée !" with the theme's destination.
std::string InstallationSuccessText(const std::string& themeDestination);

// Copies the theme and runs the IDE's import, reporting every outcome in an "Installation" box.
// 1 when every step succeeded, 0 otherwise; a step that succeeded is never undone.
int InstallIntegration(const std::string& ideExe, const std::string& toolsFile, const std::string& themeArchive);

}  // namespace ferrovane
