// The branches window as data: its title, its controls and the pure rule of its buttons.
#pragma once

#include <array>

#include "base/window_layout.h"

namespace ferrovane {

inline constexpr char kBranchesWindowTitle[] = "Ferrovane — Branches";

// "Créer" and "Fermer" carry the numbers the dialog manager gives Enter and Esc.
enum BranchesWindowControl {
  BranchesCreate = 1,  // IDOK
  BranchesClose = 2,   // IDCANCEL
  BranchesLabel = 400,
  BranchesList = 401,
  BranchesSwitch = 402,
  BranchesDelete = 403,
  BranchesNewLabel = 404,
  BranchesNewField = 405,
  BranchesInfo = 406,
};

inline constexpr int kBranchesWindowWidth = 560;
inline constexpr int kBranchesWindowHeight = 380;
// In creation order, so in tab order.
extern const std::array<ControlSpec, 9> kBranchesWindowControls;

// What the buttons of the selected line allow: no switch to the branch one is on, and no
// deletion of it.
struct BranchButtons {
  bool switchEnabled = false;
  bool deleteEnabled = false;
  bool operator==(const BranchButtons&) const = default;
};
BranchButtons BranchButtonsFor(bool anySelected, bool selectedIsCurrent);

}  // namespace ferrovane
