// The conflicts window: after a pull that stopped on conflicts, each file in conflict with what
// happened on each side, and the means to resolve it, then to finish the merge (or the rebase)
// or to undo it.
#pragma once

#include <functional>
#include <string>

namespace ferrovane {

// Called after each run that changed the repository's files or index (the owner fills its
// status again).
using ConflictsChanged = std::function<void()>;

// Shows the window for the repository that holds the folder, owned by `owner` when one is given,
// until it is closed. 0 when the look at the repository fails (its box) or nothing is in
// conflict (nothing is shown), 1 otherwise.
int ConflictsWindow(const std::string& folder, void* owner, const ConflictsChanged& changed = {});

inline constexpr char kOpenConflictsQuestion[] = "Ouvrir la fenêtre des conflits ?";

// After a commit refused because files still hold conflict markers: asks, under the commit's
// title (Oui by default), whether to open the conflicts window, and opens it on Oui.
void OfferConflictsWindow(const std::string& folder, void* owner, const ConflictsChanged& changed = {});

}  // namespace ferrovane
