/*
 * Holds the main window's controls and tool tips as two constant tables, with no behaviour of
 * their own. The window's Build walks the first to create each control, then the second to attach
 * the tips, so every tip finds its control made. The control numbers link the tables to each other
 * and to the buttons' actions.
 */
#include "ui/main_window_layout.h"

namespace ferrovane {

using K = ControlKind;

// Each row gives number, name, kind, x, y, width, height and text. Rows end at x = 670, leaving 10
// of the 680 width: the folder field ends at 80 + 480 = 560, and the browse button runs from 570
// to 670. The array size is fixed here and in the header, and missing rows would become zeroed
// controls.
const std::array<ControlSpec, 19> kMainWindowControls = {{
    {RepoLabel, "RepoLabel", K::Label, 10, 12, 60, 22, "Dépôt :"},
    {RepoField, "RepoField", K::TextField, 80, 10, 480, 24, ""},
    {RepoBrowse, "RepoBrowse", K::Button, 570, 10, 100, 24, "Parcourir…"},
    {StatusList, "StatusList", K::List, 10, 46, 660, 250, ""},
    {RefreshButton, "RefreshButton", K::Button, 10, 302, 90, 26, "Rafraîchir"},
    {InitButton, "InitButton", K::Button, 110, 302, 90, 26, "Init repo"},
    {HistoryButton, "HistoryButton", K::Button, 210, 302, 90, 26, "Historique…"},
    {BranchesButton, "BranchesButton", K::Button, 310, 302, 90, 26, "Branches…"},
    {MessageLabel, "MessageLabel", K::Label, 10, 342, 100, 22, "Message :"},
    {MessageField, "MessageField", K::TextField, 110, 340, 560, 24, ""},
    {PushAfterCheck, "PushAfterCheck", K::CheckBox, 10, 372, 120, 22, "Pousser après"},
    {RemoteLabel, "RemoteLabel", K::Label, 150, 372, 60, 22, "Remote :"},
    {RemoteField, "RemoteField", K::TextField, 210, 370, 120, 24, ""},
    {BranchLabel, "BranchLabel", K::Label, 340, 372, 60, 22, "Branche :"},
    {BranchChooser, "BranchChooser", K::DropDown, 400, 370, 150, 24, ""},
    {SaveDefaultsButton, "SaveDefaultsButton", K::Button, 560, 370, 110, 24, "Sauver défauts"},
    {CommitButton, "CommitButton", K::Button, 10, 410, 120, 30, "Add + Commit"},
    {PushButton, "PushButton", K::Button, 140, 410, 120, 30, "Push"},
    {PullButton, "PullButton", K::Button, 270, 410, 120, 30, "Pull"},
}};

// Matched by number, so the order is free. Three of the 19 controls have no tip: RepoLabel,
// MessageLabel and BranchLabel.
const std::array<ToolTipSpec, 16> kMainWindowToolTips = {{
    {RepoField, "Dossier du dépôt Git. Utilisez 'Parcourir…' pour le sélectionner."},
    {RepoBrowse, "Choisir le répertoire du dépôt."},
    {StatusList,
     "État des fichiers (git status --porcelain). Double-clic : voir les différences du fichier."},
    {RefreshButton, "Rafraîchir l’état du dépôt."},
    {InitButton, "Initialiser un dépôt Git ici (git init)."},
    {MessageField, "Message de commit."},
    {PushAfterCheck, "Activer pour pousser après le commit (git push)."},
    {RemoteField, "Nom du remote (ex: origin)."},
    {RemoteLabel, "Nom du remote par défaut."},
    {BranchChooser, "Branche cible (ex: main)."},
    {SaveDefaultsButton, "Sauver remote/branche comme valeurs par défaut."},
    {CommitButton, "git add -A puis git commit -m \"message\" (et push si coché)."},
    {PushButton, "Pousser la branche (git push)."},
    {PullButton, "Récupérer les changements distants (git pull)."},
    {HistoryButton, "Voir les commits de la branche."},
    {BranchesButton, "Créer une branche ou changer de branche."},
}};

}  // namespace ferrovane
