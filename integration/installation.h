// Installing the program's IDE integration: the toolbar theme copied into the IDE's "Themes\"
// folder, the tools merged into the IDE's own tools file, and the IDE run once with /A on that
// file.
#pragma once

#include <string>

namespace ferrovane {

inline constexpr char kInstallTitle[] = "Installation";
inline constexpr char kInvalidPaths[] =
    "Chemins invalides. Merci de sélectionner PureBasic.exe, le fichier d’outils et le thème.";
inline constexpr char kIdeRunning[] =
    "PureBasic est ouvert. Fermez l’IDE, puis cliquez de nouveau sur « Installer ».";
inline constexpr char kThemesFolderFailure[] = "Impossible de créer le dossier Themes : ";
inline constexpr char kThemeCopyFailure[] = "Échec de copie du thème vers : ";
inline constexpr char kNoTools[] = "Aucun outil dans : ";
inline constexpr char kTooManyTools[] = "Trop d’outils : l’IDE en accepte 100 au plus.";
inline constexpr char kToolsImportFailure[] = "Échec de l’import des outils dans : ";
inline constexpr char kUnreadableToolsFile[] = "Fichier d’outils illisible : ";
inline constexpr char kReadFailure[] = "Lecture impossible : ";
inline constexpr char kIdeNotStarted[] = "Outils importés, mais l’IDE n’a pas pu être lancé : ";

// The last line of the success box: what became of the toolbar.
inline constexpr char kToolbarFull[] = "\n- Barre d’outils pleine (50 éléments) : aucun bouton ajouté";
inline constexpr char kToolbarUnchanged[] = "\n- Barre d’outils non modifiée : ";
inline constexpr char kToolbarUnreadable[] = "lecture impossible de ";
inline constexpr char kToolbarUnwritable[] = "écriture impossible de ";
inline constexpr char kToolbarNoFile[] = " n’existe pas";
inline constexpr char kToolbarNoPicture[] = "image introuvable : ";
inline constexpr char kToolbarIgnoredFile[] = " sans « Version » dans [Global] : l’IDE ne le lit pas";
inline constexpr char kToolbarUnwritablePaths[] =
    "le chemin des images ne s’écrit pas dans l’encodage de ce fichier";
std::string ToolbarButtonsAddedLine(size_t count);

// The IDE's preferences, with its toolbar: beside its tools file.
inline constexpr char kIdePreferencesName[] = "PureBasic.prefs";
// Our toolbar pictures: in "icones\" beside the chosen tools file, as the package has them.
inline constexpr char kPicturesFolderName[] = "icones\\";

// The copies kept of a file of the IDE's that the installation changes: the file before the
// latest change, and the user's own file before the first one, never overwritten.
inline constexpr char kLatestBackupSuffix[] = ".bak";
inline constexpr char kFirstBackupSuffix[] = ".avant-ferrovane";

// Every running IDE holds it; the IDE rewrites its files from memory when it ends.
inline constexpr char kIdeRunningMutex[] = "PureBasic_Running";

// The texts derived from the IDE's path and the theme archive's.
struct InstallationPaths {
  std::string ideFolder;         // up to and including the IDE's last separator
  std::string themesFolder;      // ideFolder + "Themes\"
  std::string themeDestination;  // themesFolder + the archive's own file name
  std::string portableToolsFile; // ideFolder + "Tools.prefs", used when it exists
};
InstallationPaths DeriveInstallationPaths(const std::string& ideExe, const std::string& themeArchive);

// The IDE's tools file when there is none beside the IDE: "PureBasic\Tools.prefs" in the roaming
// application-data folder.
std::string RoamingToolsFile(const std::string& roamingFolder);

// What follows the IDE's path on its command line: /A "<tools file>", after /PORTABLE when that
// file is the one beside the IDE (with /A alone, that session would use the roaming
// configuration and record the tools file in the .pb file association).
std::string ImportParameters(const std::string& toolsFile, bool portable);

// "Intégration importée !" with the theme's destination, the IDE's tools file the tools went
// into, then the toolbar's line.
std::string InstallationSuccessText(const std::string& themeDestination, const std::string& toolsFile,
                                    const std::string& toolbarLine);

// Imports the tools into the IDE's tools file, copies the theme and runs the IDE on its tools
// file, reporting every outcome in an "Installation" box. 1 when every step succeeded, 0
// otherwise; a step that succeeded is never undone.
int InstallIntegration(const std::string& ideExe, const std::string& toolsFile, const std::string& themeArchive);

}  // namespace ferrovane
