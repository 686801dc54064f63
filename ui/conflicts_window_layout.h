// The conflicts window as data: its title, its controls and the pure rule of its buttons.
#pragma once

#include <array>

#include "base/window_layout.h"

namespace ferrovane {

inline constexpr char kConflictsWindowTitle[] = "Ferrovane — Conflits";

// "Fermer" carries the number the dialog manager gives Esc.
enum ConflictsWindowControl {
  ConflictsClose = 2,  // IDCANCEL
  ConflictsLabel = 420,
  ConflictsList = 421,
  ConflictsDiffLabel = 422,  // the diff view's two controls
  ConflictsDiffList = 423,
  ConflictsKeepMine = 424,
  ConflictsTakeRemote = 425,
  ConflictsOpen = 426,
  ConflictsInfo = 427,
  ConflictsFinish = 428,
  ConflictsAbort = 429,
  // Not a control: the event by which the window looks again at the files being resolved by hand.
  ConflictsFollowFiles = 430,
};

inline constexpr int kConflictsWindowWidth = 700;
inline constexpr int kConflictsWindowHeight = 512;
// The area of the diff view of the selected file, between the list and the buttons.
inline constexpr int kConflictsDiffX = 12, kConflictsDiffY = 172, kConflictsDiffWidth = 676,
                     kConflictsDiffHeight = 220;
// In creation order, so in tab order; the diff view makes its own two controls after these.
extern const std::array<ControlSpec, 9> kConflictsWindowControls;

struct ConflictButtons {
  bool sides = false;   // "Garder ma version", "Prendre la version distante", "Ouvrir"
  bool finish = false;  // "Terminer la fusion"
  bool operator==(const ConflictButtons&) const = default;
};
ConflictButtons ConflictButtonsFor(bool anySelected, bool selectedResolved, size_t unresolved);

}  // namespace ferrovane
