// The argument texts of git's runs and the texts of the messages that show git's output.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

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
// Asked after a stop: where git keeps the index's lock and HEAD's reflog, one line each (a
// subfolder, a worktree or a submodule keeps them elsewhere than <folder>\.git).
inline constexpr char kStoppedRunPathsArgs[] = "rev-parse --git-path index.lock --git-path logs/HEAD";

// The commit, whose message git reads on its standard input: no length or character of the
// message meets a limit of the command line (names as written).
inline constexpr char kCommitArgs[] = "-c core.quotePath=false commit -F -";

// "push" or "pull", then the remote and the branch, each as exactly one argument without the
// spaces at its ends (git's names never start or end with one, and a stray blank typed in a field
// must not make the push fail); an empty one is left out, so that with both empty git runs its
// plain push or pull.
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

// The title of a run that belongs to no operation (the check of git, the top-level lookup).
inline constexpr char kOtherRunTitle[] = "Ferrovane";

// What a stop says, after "Échec: \n": plainly, and where git may have done part of the work.
inline constexpr char kCancelledText[] = "Opération annulée.";
inline constexpr char kPushCancelledText[] = "Opération annulée. Le dépôt distant a pu recevoir le push avant l’arrêt.";
inline constexpr char kPullCancelledText[] =
    "Opération annulée. Une partie des changements a pu être reçue ou appliquée avant l’arrêt.";
inline constexpr char kCommitRecordedCancelledText[] =
    "Opération annulée après l’enregistrement du commit : le commit est fait, la suite n’a pas été faite.";

// What a git run is, made here with its argument text: the runner shows it, stops it and
// cleans up after a stop by these alone, never by reading the argument text back.
struct GitCommand {
  GitCommand() = default;
  GitCommand(std::string args, std::string verb, std::string title = kOtherRunTitle)
      : Args(std::move(args)), Verb(std::move(verb)), Title(std::move(title)) {}

  std::string Args;                  // everything after the executable on git's command line
  std::string Verb;                  // as its progress window names it: "git <verb> en cours…"
  std::string Title = kOtherRunTitle;  // its operation's, for its boxes and its progress window
  // Whether a stop may remove an index lock left since the run began: set on every run that can
  // take the index's lock (add, commit, pull, and status, a reader that refreshes the index when
  // it can take the lock), since a stop may leave that lock behind.
  bool StopMayRemoveIndexLock = false;
  std::string StoppedText = kCancelledText;  // what a stop says
  // A commit: what a stop says when git shows the commit recorded after all. Empty for others.
  std::string StoppedAfterCommitText;
  // What git reads on its standard input (a commit's message), fed as git reads it; without
  // it, git's standard input is empty.
  std::optional<std::string> Input;
};

// A new repository on the branch that push and pull use (see InitArgs).
GitCommand InitCommand(const std::string& branch);
GitCommand StatusCommand();
GitCommand AddAllCommand();
GitCommand CommitCommand(const std::string& message);
// The same two for the chosen paths only, which git reads from the file (NUL-separated, each
// a literal path from the top level): neither the message nor any name meets the command line.
// A commit of paths takes each whole from the disk and leaves what is staged of the others.
GitCommand AddChosenCommand(const std::string& pathspecFile);
GitCommand CommitChosenCommand(const std::string& message, const std::string& pathspecFile);
std::string PathspecFileBytes(const std::vector<std::string>& paths);
// Whether a push makes its branch track the remote ("push -u"), as the first push to a remote
// just added does.
enum class Tracking { Unchanged, Set };
GitCommand PushCommand(const std::string& remote, const std::string& branch, Tracking tracking = Tracking::Unchanged);
// Names as written: the pull's merge names the files it touched or could not merge.
GitCommand PullCommand(const std::string& remote, const std::string& branch);
GitCommand TopLevelCommand();
GitCommand VersionCommand();
// The listing of the branches, which the window's opening runs beside the status.
GitCommand BranchListCommand();
GitCommand TrustRepositoryCommand(const std::string& path);
GitCommand StoppedRunPathsCommand();

// The two paths kStoppedRunPathsArgs asks for, each as a path from our side: one that git gives
// relative is taken in the run's folder (empty: the current folder). Empty when git gave none.
struct StoppedRunPaths {
  std::string IndexLock;
  std::string HeadLog;
};
StoppedRunPaths StoppedRunPathsFrom(const std::string& output, const std::string& workDir);

inline constexpr char kInitDonePrefix[] = "Répertoire initialisé comme dépôt Git.\n";
inline constexpr char kOkPrefix[] = "OK:\n";
inline constexpr char kFailurePrefix[] = "Échec: \n";
inline constexpr char kCommitFailurePrefix[] = "Échec ou rien à valider: \n";
inline constexpr char kPathspecFileFailure[] =
    "Impossible d’écrire la liste des fichiers choisis dans le dossier temporaire.";
inline constexpr char kNoChosenChangeText[] = "Aucun des fichiers choisis n’a de changement à valider.";
inline constexpr char kBadRemotePrefix[] = "Nom de remote invalide : ";
inline constexpr char kBadBranchPrefix[] = "Nom de branche invalide : ";

// The text of a successful commit run: "OK:\n", its report, then what git wrote on its standard
// error (a hook's message), both trimmed, at most the lines a box holds.
std::string CommitDoneText(const std::string& output, const std::string& errors);

// The text of a failed commit run: its errors, a line feed and its output, both trimmed, at most
// the lines a box holds.
std::string CommitFailureText(const std::string& errors, const std::string& output);

// A fixed prefix followed by git's text without its final line ends, at most the lines a box
// holds (KeepFirstLines).
std::string WithGitText(const char* prefix, const std::string& gitText);

}  // namespace ferrovane
