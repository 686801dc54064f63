// A pull that stopped on conflicts: what git left (the files in conflict, a merge or a rebase
// going on), the words for each file's two sides, and the runs that resolve, finish or abort it.
// "Ma version" is always the user's own commits and "la version distante" the remote's: in a
// merge git calls them ours and theirs, in a rebase the other way round (the remote's commits are
// HEAD, the user's are replayed on them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "git/git_commands.h"

namespace ferrovane {

// Their boxes and progress belong to the pull that stopped.
inline constexpr char kConflictsTitle[] = "Git pull";

// The entries of the index only (no untracked file), one a line, names as written (a name with a
// double quote, a backslash or a control character comes C-quoted, as git writes it).
inline constexpr char kConflictStatusArgs[] =
    "--no-optional-locks -c core.quotePath=false status --porcelain=v1 --untracked-files=no";
// The top level, then where git keeps what says a merge or a rebase is going on, one a line.
inline constexpr char kPullStopPathsArgs[] =
    "rev-parse --show-toplevel --git-path MERGE_HEAD --git-path rebase-merge --git-path rebase-apply";

enum class PullStop { None, Merge, Rebase };

// kPullStopPathsArgs's output, line by line, as git wrote each path (from the folder it ran in,
// or whole). `found` when git gave the four.
struct PullStopPaths {
  std::string topLevel;  // empty when git wrote no line
  std::string mergeHead, rebaseMerge, rebaseApply;
  bool found = false;
};
PullStopPaths PullStopPathsFrom(const std::string& output);

struct ConflictFile {
  std::string path;  // as git names it, from the top level
  std::string code;  // git's two letters
  bool operator==(const ConflictFile&) const = default;
};
// The files in conflict in kConflictStatusArgs's output, in git's order, quoted names unquoted.
std::vector<ConflictFile> ConflictFilesFrom(const std::string& status);

// What happened on each side, in the user's words: "modifié des deux côtés", "supprimé chez vous,
// modifié à distance"…
std::string SidesText(std::string_view code, PullStop stop);
inline constexpr char kResolvedMark[] = " (résolu)";
// The list's line: "<path> — <sides>", and " (résolu)" once resolved.
std::string ConflictLineText(const ConflictFile& file, PullStop stop, bool resolved);

enum class Side { Mine, Remote };
// The file becomes that side's version: restored from git's stage, or removed where that side
// deleted it. Paths literal, never patterns. Then MarkResolvedCommand (for a removal, nothing).
GitCommand TakeSideCommand(const ConflictFile& file, Side side, PullStop stop);
bool TakeSideRemoves(const ConflictFile& file, Side side, PullStop stop);
GitCommand MarkResolvedCommand(const std::string& path);
// The merge commit with git's own message, or the rebase continued: its commit keeps git's
// message, as git's environment names ":" for the editor (GIT_EDITOR), never the user's.
GitCommand FinishCommand(PullStop stop);
GitCommand AbortCommand(PullStop stop);
GitCommand ConflictStatusCommand();
GitCommand PullStopPathsCommand();

// git's report of a pull that stopped on conflicts, a merge's or a rebase's ("CONFLICT (content):
// Merge conflict in …").
bool IsStoppedOnConflicts(std::string_view gitText);

inline constexpr char kAbortQuestion[] =
    "Annuler la fusion remet vos fichiers tels qu’ils étaient avant le pull. Continuer ?";
inline constexpr char kFinishCancelledText[] =
    "Opération annulée. git a pu faire le commit de fusion avant l’arrêt.";
inline constexpr char kAbortDoneText[] = "OK:\nLa fusion est annulée : vos fichiers sont tels qu’ils étaient avant le pull.";
inline constexpr char kAbortCancelledText[] =
    "Opération annulée. git a pu remettre une partie des fichiers avant l’arrêt.";

}  // namespace ferrovane
