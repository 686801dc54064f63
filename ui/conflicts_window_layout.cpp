/*
 * Supplies the fixed control table of the conflicts window and the rule that turns the selection
 * and the conflict count into button states.
 */
#include "ui/conflicts_window_layout.h"

namespace ferrovane {

using K = ControlKind;

// The list ends at 34 + 130 = 164 and the first buttons start at 400; the diff view fills 172 to
// 392 between them.
const std::array<ControlSpec, 9> kConflictsWindowControls = {{
    {ConflictsLabel, "ConflictsLabel", K::Label, 12, 12, 676, 20, "Fichiers en conflit après le pull :"},
    {ConflictsList, "ConflictsList", K::List, 12, 34, 676, 130, ""},
    {ConflictsKeepMine, "ConflictsKeepMine", K::Button, 12, 400, 160, 26, "Garder ma version"},
    {ConflictsTakeRemote, "ConflictsTakeRemote", K::Button, 180, 400, 190, 26, "Prendre la version distante"},
    {ConflictsOpen, "ConflictsOpen", K::Button, 378, 400, 90, 26, "Ouvrir"},
    {ConflictsInfo, "ConflictsInfo", K::CutLabel, 12, 436, 676, 20, ""},
    {ConflictsFinish, "ConflictsFinish", K::Button, 12, 474, 160, 26, "Terminer la fusion"},
    {ConflictsAbort, "ConflictsAbort", K::Button, 180, 474, 160, 26, "Annuler la fusion"},
    {ConflictsClose, "ConflictsClose", K::Button, 598, 474, 90, 26, "Fermer"},
}};

// An unresolved file selected with two left gives {true, false}; with none left, {false, true}.
ConflictButtons ConflictButtonsFor(bool anySelected, bool selectedResolved, size_t unresolved) {
  return {anySelected && !selectedResolved, unresolved == 0};
}

}  // namespace ferrovane
