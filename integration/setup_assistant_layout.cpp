/*
 * Holds the window's controls and tips as constant tables that the assistant walks once when it
 * opens. Table order is creation order, while the numbers only identify controls: UninstallButton
 * is 122 yet stands before InstallButton, 119. Positions are worked out by hand: rows are 40
 * apart, and the right-hand buttons end at 590 + 80 = 670, which leaves a margin of 10 in the
 * width of 680. A control added here also needs its number and the new array size in the header.
 */
#include "integration/setup_assistant_layout.h"

namespace ferrovane {

using K = ControlKind;

// "Désinstaller" comes before "Installer", left of it, so that Tab goes from left to right.
const std::array<ControlSpec, 13> kSetupAssistantControls = {{
    {IdeExeLabel, "IdeExeLabel", K::Label, 10, 16, 140, 22, "PureBasic.exe :"},
    {IdeExeField, "IdeExeField", K::TextField, 160, 14, 420, 24, ""},
    {IdeExeBrowse, "IdeExeBrowse", K::Button, 590, 14, 80, 24, "Parcourir…"},
    {ToolsFileLabel, "ToolsFileLabel", K::Label, 10, 56, 140, 22, "Fichier outils :"},
    {ToolsFileField, "ToolsFileField", K::TextField, 160, 54, 420, 24, ""},
    {ToolsFileBrowse, "ToolsFileBrowse", K::Button, 590, 54, 80, 24, "Parcourir…"},
    {ThemeFileLabel, "ThemeFileLabel", K::Label, 10, 96, 140, 22, "Thème icônes :"},
    {ThemeFileField, "ThemeFileField", K::TextField, 160, 94, 420, 24, ""},
    {ThemeFileBrowse, "ThemeFileBrowse", K::Button, 590, 94, 80, 24, "Parcourir…"},
    {UninstallButton, "UninstallButton", K::Button, 230, 150, 140, 30, "Désinstaller"},
    {InstallButton, "InstallButton", K::Button, 380, 150, 140, 30, "Installer"},
    {CancelButton, "CancelButton", K::Button, 530, 150, 140, 30, "Annuler"},
    {TipLabel, "TipLabel", K::Label, 10, 190, 660, 40,
     "Conseil : placez 'Fenwold.prefs' et 'Larkspire.zip' à côté de Ferrovane.exe pour auto-renseignement.\n"
     "Après import, choisissez le thème dans Préférences → General → Themes ; les boutons git sont ajoutés à la "
     "barre d’outils."},
}};

// Covers the thirteen controls except the four labels. Each tip names its control by number, so
// the order here need not follow the other table's. The size is fixed in the header: a tenth entry
// does not compile until it is raised.
const std::array<ToolTipSpec, 9> kSetupAssistantToolTips = {{
    {IdeExeField, "Chemin de PureBasic.exe (IDE)."},
    {IdeExeBrowse, "Parcourir pour sélectionner l’exécutable de l’IDE PureBasic."},
    {ToolsFileField, "Fichier d’outils externes à importer (/A)."},
    {ToolsFileBrowse, "Parcourir le fichier 'Fenwold.prefs'."},
    {ThemeFileField, "Archive ZIP du thème d’icônes pour la Toolbar."},
    {ThemeFileBrowse, "Parcourir le fichier 'Larkspire.zip'."},
    {UninstallButton, "Retirer les outils, les boutons et le thème de Ferrovane de l’IDE."},
    {InstallButton, "Lancer l’installation (copie du thème + import des outils)."},
    {CancelButton, "Fermer l’assistant sans rien modifier."},
}};

}  // namespace ferrovane
