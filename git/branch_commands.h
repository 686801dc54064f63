// The branches window's git runs and the texts it makes of what git said: the list of local
// branches, a switch, a new branch, a deletion.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "git/git_commands.h"

namespace ferrovane {

inline constexpr char kSwitchTitle[] = "Git switch";
inline constexpr char kBranchTitle[] = "Git branch";
inline constexpr char kNewBranchTitle[] = "Nouvelle branche";

// Each local branch on one line, its fields separated by tabs: "*" for the current one, its
// name, how far it is from its upstream ("ahead 2, behind 1", "gone", or nothing), its last
// commit's date and subject. The subject comes last, as it is the one field that may hold a tab.
// Names hold no control character: git refuses them in a ref.
inline constexpr char kBranchDetailsArgs[] =
    "for-each-ref \"--format=%(HEAD)%09%(refname:strip=2)%09%(upstream:track,nobracket)%09"
    "%(committerdate:format:%Y-%m-%d %H:%M)%09%(contents:subject)\" refs/heads/";

struct BranchLine {
  std::string name;
  bool current = false;
  int ahead = 0;   // commits to push
  int behind = 0;  // commits to pull
  std::string date;
  std::string subject;
  bool operator==(const BranchLine&) const = default;
};

// The lines of kBranchDetailsArgs's output, in git's order; a line without a name is left out.
std::vector<BranchLine> BranchLinesFrom(const std::string& output);

// How the list shows a branch: "main (actuelle) — ↑2 ↓1 — 2027-01-04 12:00 — subject", the
// parts that are empty left out; a branch without commits yet says so.
std::string BranchLineText(const BranchLine& line);
inline constexpr char kCurrentMark[] = " (actuelle)";
inline constexpr char kNoCommitYet[] = "aucun commit";

// Switching to a branch of git's own list: the name after --end-of-options, so that it is never
// an option, and no guess of a remote branch by that name. Never checkout, whose name may also
// be a file's and restore it over a local change.
GitCommand SwitchCommand(const std::string& name);
// A new branch at the current commit, switched to (git does it also before the first commit).
// The name has passed IsValidBranchName, so it begins with no "-".
GitCommand CreateBranchCommand(const std::string& name);
// Deletes a branch only when it is merged ("-d"; never "-D").
GitCommand DeleteBranchCommand(const std::string& name);
GitCommand BranchDetailsCommand();

inline constexpr char kSwitchCancelledText[] =
    "Opération annulée. git a pu changer de branche ou mettre à jour des fichiers avant l’arrêt.";

// The name a user typed, trimmed, with each blank and each character git forbids in a name made
// "-", when that gives a valid name other than the typed one. Nothing when the typed name is
// valid, or when it is refused for something else ("..", a leading "-", "@", ".lock").
std::optional<std::string> CorrectedBranchName(const std::string& typed);
// "« <name> » n’est pas un nom de branche valide. Utiliser « <corrected> » ?"
std::string CorrectionQuestion(const std::string& typed, const std::string& corrected);

// The files git names, tab-indented, after "would be overwritten by checkout:" (local changes or
// untracked files): empty when the errors say no such thing.
std::vector<std::string> OverwrittenFiles(const std::string& errors);
// "Vos modifications de ces fichiers seraient écrasées :\n" + the files, one a line +
// "\n\nValidez-les d’abord, puis changez de branche."
std::string OverwrittenText(const std::vector<std::string>& files);

// How many changed files a switch carried along: the lines "M\t<path>" (any status letter) git
// prints after it.
size_t CarriedAlongCount(const std::string& output);
// "N fichiers modifiés suivent la branche « <name> »." / "1 fichier modifié suit …"; empty for 0.
std::string CarriedAlongText(size_t count, const std::string& name);

// The question before a deletion, and the line after git's refusal of an unmerged branch.
std::string DeleteQuestion(const std::string& name);
std::string NotMergedLine(const std::string& name);
// git's refusal to delete a branch whose commits the current one does not hold.
bool IsNotFullyMerged(const std::string& errors);

}  // namespace ferrovane
