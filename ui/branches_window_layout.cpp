/*
 * Holds the fixed positions of the branches window's controls and the rule that enables its two
 * branch buttons.
 */
#include "ui/branches_window_layout.h"

namespace ferrovane {

using K = ControlKind;

// Rows end at x = 548, which leaves 12 of the 560 width as margin: 126 + 322 + 8 puts "Créer" at
// 456, and 456 + 92 = 548.
const std::array<ControlSpec, 9> kBranchesWindowControls = {{
    {BranchesLabel, "BranchesLabel", K::Label, 12, 12, 536, 20, "Branches locales :"},
    {BranchesList, "BranchesList", K::List, 12, 34, 536, 200, ""},
    {BranchesSwitch, "BranchesSwitch", K::Button, 12, 242, 100, 26, "Basculer"},
    {BranchesDelete, "BranchesDelete", K::Button, 120, 242, 100, 26, "Supprimer"},
    {BranchesNewLabel, "BranchesNewLabel", K::Label, 12, 283, 110, 20, "Nouvelle branche :"},
    {BranchesNewField, "BranchesNewField", K::TextField, 126, 280, 322, 24, ""},
    {BranchesCreate, "BranchesCreate", K::DefaultButton, 456, 280, 92, 24, "Créer"},
    {BranchesInfo, "BranchesInfo", K::CutLabel, 12, 314, 536, 20, ""},
    {BranchesClose, "BranchesClose", K::Button, 458, 342, 90, 26, "Fermer"},
}};

BranchButtons BranchButtonsFor(bool anySelected, bool selectedIsCurrent) {
  // No selection gives false for both, whatever the second argument says.
  const bool other = anySelected && !selectedIsCurrent;
  return {other, other};
}

}  // namespace ferrovane
