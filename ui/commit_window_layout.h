// The commit window as data: what the IDE's commit tools show before a commit (the repository,
// where the push goes, what the commit will hold) and ask (its message), its controls, and the
// pure rules of what it offers once the status is in.
#pragma once

#include <string>
#include <vector>

#include "base/window_layout.h"

namespace ferrovane {

inline constexpr char kCommitWindowTitle[] = "Ferrovane — Commit";
// The list's one line when the status shows nothing: the commit would have nothing to hold.
inline constexpr char kNothingToCommitLine[] = "Aucun changement à valider.";

// OK and Annuler carry the numbers the dialog manager gives Enter and Esc.
enum CommitWindowControl {
  CommitAccept = 1,  // IDOK
  CommitRefuse = 2,  // IDCANCEL
  CommitRepoLabel = 310,
  CommitRepoText = 311,
  CommitPushLine = 312,
  CommitChangesLabel = 313,
  CommitChangesList = 314,
  CommitMessageLabel = 315,
  CommitMessageField = 316,
  CommitPushAnyway = 317,
};

struct CommitWindowLayout {
  int width = 0;
  int height = 0;
  std::vector<ControlSpec> controls;  // in creation order, so in tab order
};

// The window for a commit without or with the push after it (96-DPI units): the push's line and
// "Pousser quand même" come with the push only.
CommitWindowLayout CommitWindowLayoutFor(bool pushAfter);

// The push's line: where the push after the commit goes, with the values git will get (their
// blanks at the ends gone). With nothing to commit it says that the push alone can run.
std::string PushLineText(const std::string& remote, const std::string& branch, bool nothingToCommit);

// The status shows no line: a commit would hold nothing.
bool IsNothingToCommit(const std::string& statusText);

// What the window offers once the status is in.
struct CommitWindowOffer {
  bool messageEnabled = true;    // the message field and OK
  bool pushAnywayShown = false;  // "Pousser quand même"
  int focus = CommitMessageField;
};
CommitWindowOffer OfferFor(bool pushAfter, bool nothingToCommit);

}  // namespace ferrovane
