// The commit window as data: what the IDE's commit tools show before a commit (the repository,
// where the push goes, the files with a check box each, the focused file's change) and ask (the
// files and the message), its controls at any size of the window, and the pure rules of what it
// offers once the status is in.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/window_layout.h"
#include "git/commit_entries.h"

namespace ferrovane {

inline constexpr char kCommitWindowTitle[] = "Ferrovane — Commit";
// The list's one line when the status shows nothing: the commit would have nothing to hold.
inline constexpr char kNothingToCommitLine[] = "Aucun changement à valider.";
inline constexpr char kCommitAllText[] = "Tout";
inline constexpr char kMergeInProgressLine[] = "Fusion en cours : tous les fichiers sont validés ensemble.";
inline constexpr char kUnresolvedMark[] = " (conflit non résolu)";
inline constexpr char kUnresolvedLine[] =
    "Conflit non résolu : retirez les marques de git des fichiers marqués et enregistrez-les.";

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
  CommitAllCheck = 318,
  CommitChoiceLine = 319,
  CommitDiffKind = 320,  // the diff view's two controls
  CommitDiffLines = 321,
};

struct CommitWindowLayout {
  int width = 0;
  int height = 0;
  // In creation order, so in tab order; the diff view's two controls come before the one at
  // `diffViewAt`, in `diffArea`.
  std::vector<ControlSpec> controls;
  size_t diffViewAt = 0;
  struct Area {
    int x, y, width, height;
  } diffArea{};
};

// The smallest inner size (96-DPI units), and the one the window opens with.
struct CommitWindowSize {
  int width, height;
};
CommitWindowSize SmallestCommitWindow(bool pushAfter);
CommitWindowSize OpeningCommitWindow(bool pushAfter);
// The wanted size within the room the screen leaves for the inner area, never below the smallest.
CommitWindowSize FitOnScreen(CommitWindowSize wanted, CommitWindowSize smallest, CommitWindowSize screen);

// The window for a commit without or with the push after it, at an inner size (96-DPI units;
// never below the smallest): the push's line and "Pousser quand même" come with the push only.
// The lists, the change and the message share the height; the fields take the width.
CommitWindowLayout CommitWindowLayoutFor(bool pushAfter, CommitWindowSize size);
CommitWindowLayout CommitWindowLayoutFor(bool pushAfter);  // at the opening size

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

// A file's line in words: "modifié : a.pb", "renommé de a.pb : b.pb", the name as written;
// " (conflit non résolu)" when it still holds a conflict's markers, " (options de l’IDE)" when
// only the IDE's options block at its end changed.
std::string CommitLineText(const CommitEntry& entry, bool unresolved, bool ideOptionsOnly = false);

// The line under the list: how many files are chosen ("3 fichiers sur 5 seront validés."), or
// why OK waits (a chosen file that still holds a conflict's markers), or, during a merge, that
// every file goes together.
std::string ChoiceLineText(size_t chosen, size_t total, size_t unresolvedChosen, bool merging);
// OK commits: at least one file chosen, none of them holding a conflict's markers.
bool CanCommitChoice(size_t chosen, size_t unresolvedChosen);

// The message the field holds, for git: its line ends as git writes them (LF); nothing when it
// holds only blanks and line ends (the commit then takes its default message).
std::string CommitMessageFromField(const std::string& text);

}  // namespace ferrovane
