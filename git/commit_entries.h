// The files of a commit as the commit window offers them: the lines of `status --porcelain`
// read as entries (what happened to each file, its name as written), and, for the files the user
// chose, the paths that the add and the commit of those files take.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ferrovane {

enum class ChangeKind { Modified, New, Deleted, Renamed, Conflict };

struct CommitEntry {
  std::string code;     // git's two letters
  ChangeKind kind = ChangeKind::Modified;
  std::string path;     // from the top level, unquoted; an untracked folder ends with "/"
  std::string oldPath;  // a rename's name before it
};

// The entries of the status text (untrimmed lines "XY path", "R  old -> new"), in git's order.
// Lines that name no file are left out.
std::vector<CommitEntry> CommitEntriesFrom(std::string_view statusText);

// What the add and the commit of the chosen files name (literal paths from the top level).
// The add takes each file whole from the disk: a new one added, a deleted one removed; a name
// that is neither on the disk nor in the index (a deletion already staged, a rename's old name)
// would make it fail, and is left to the commit. The commit of paths takes those paths alone,
// from the disk, and leaves what is staged of the others; a name that the last commit does not
// hold and the add removed (a file added to the index, then deleted) is in neither.
struct ChosenFiles {
  std::vector<std::string> added;
  std::vector<std::string> committed;
};
// Nothing when every entry is chosen: the whole commit (add -A), as without a choice.
std::optional<ChosenFiles> ChosenFilesFor(const std::vector<CommitEntry>& entries, const std::vector<bool>& chosen);

// The folder where git keeps the repository's state for a work tree, from the text of its
// ".git" when that is a file ("gitdir: <path>", relative to the top level or whole); for a
// ".git" folder, pass nothing. Windows paths.
std::string GitFolderOf(const std::string& topLevel, const std::optional<std::string>& dotGitFile);

}  // namespace ferrovane
