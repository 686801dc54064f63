// The argument texts of git's runs and the texts of the messages that show git's output.
#pragma once

#include <optional>
#include <string>

namespace ferrovane {

inline constexpr char kInitArgs[] = "init";
// Names with letters beyond ASCII as written rather than as octal escapes (a name with a blank, a
// double quote or a control character stays quoted, as git does it).
inline constexpr char kStatusArgs[] = "-c core.quotePath=false status --porcelain";
// Likewise for every run whose text a box shows.
inline constexpr char kNamesAsWritten[] = "-c core.quotePath=false";
inline constexpr char kAddAllArgs[] = "-c core.quotePath=false add -A";
inline constexpr char kTopLevelArgs[] = "rev-parse --show-toplevel";
inline constexpr char kVersionArgs[] = "--version";

// "commit -m" and the message as exactly one argument (names as written).
std::string CommitArgs(const std::string& message);

// A remote or branch as git gets it: without the spaces at its ends. git's names never start or
// end with one, and a stray blank typed in a field must not make the push fail.
std::string TrimBlanks(const std::string& value);

// "push" or "pull", then the remote and the branch, trimmed, each as exactly one argument; an
// empty one is left out, so that with both empty git runs its plain push or pull.
std::string RemoteBranchArgs(const std::string& verb, const std::string& remote, const std::string& branch);

// True when the text is a branch name by git's own rules (those of `git check-ref-format
// --branch`) and, since push and pull take it as a refspec, neither begins with "+" (a forced
// update) nor is "@" alone (HEAD). So no value can delete a remote branch (":main"), force one,
// push under another name ("a:b") or make a pattern ("*").
bool IsValidBranchName(const std::string& name);

// The failure text when the trimmed remote begins with "-" (git would read it as an option:
// --upload-pack=<command>, and neither push nor pull has a safe end-of-options mark), or the
// trimmed branch is not empty and no valid branch name. Nothing when both are fine.
std::optional<std::string> RefusedNameText(const std::string& remote, const std::string& branch);

inline constexpr char kInitTitle[] = "Git init";
inline constexpr char kStatusTitle[] = "Git status";
inline constexpr char kAddTitle[] = "Git add";
inline constexpr char kCommitTitle[] = "Git commit";
inline constexpr char kPushTitle[] = "Git push";
inline constexpr char kPullTitle[] = "Git pull";

inline constexpr char kInitDonePrefix[] = "Répertoire initialisé comme dépôt Git.\n";
inline constexpr char kOkPrefix[] = "OK:\n";
inline constexpr char kFailurePrefix[] = "Échec: \n";
inline constexpr char kCommitFailurePrefix[] = "Échec ou rien à valider: \n";
inline constexpr char kBadRemotePrefix[] = "Nom de remote invalide : ";
inline constexpr char kBadBranchPrefix[] = "Nom de branche invalide : ";

// git's refusal of a repository that another user owns (a network share, an external disk):
// the path it names, exactly as git printed it; nothing for any other failure.
std::optional<std::string> DubiousRepositoryPath(const std::string& errors);
// The question asked then, before the path.
inline constexpr char kTrustRepositoryQuestion[] =
    "Git refuse ce dépôt : il appartient à un autre utilisateur.\nLui faire confiance et réessayer ?\n\n";
// "config --global --add safe.directory" and the path as one argument; a path of a share
// (//server/share or \\server\share) after "%(prefix)/", as git itself asks for one.
std::string TrustRepositoryArgs(const std::string& path);

// The text of a failed commit run: its errors, a line feed and its output, both trimmed, at most
// the lines a box holds.
std::string CommitFailureText(const std::string& errors, const std::string& output);

// A fixed prefix followed by git's text without its final line ends, at most the lines a box
// holds (KeepFirstLines).
std::string WithGitText(const char* prefix, const std::string& gitText);

}  // namespace ferrovane
