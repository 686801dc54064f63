#include "git/conflict_markers_win.h"

#include "git/conflict_markers.h"
#include "git/git_commands.h"
#include "platform/files_win.h"

namespace ferrovane {
namespace {

// A file larger than this is not read, and counts as holding no marker: git merges no text
// that large line by line.
constexpr unsigned long long kMostBytesRead = 1ull << 30;

}  // namespace

bool FileHoldsConflictMarkers(const std::string& path) {
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes, kMostBytesRead)) return false;  // gone: resolved by removal
  return HoldsConflictMarkers(bytes);
}

GitCommand UnmergedCommand() { return {kUnmergedArgs, "ls-files", kCommitTitle}; }

std::vector<std::string> UnresolvedConflictFiles(const GitCall& finished) {
  std::vector<std::string> unresolved;
  if (finished.ExitCode != 0) return unresolved;
  for (std::string& path : UnmergedPathsFrom(finished.Output))
    if (FileHoldsConflictMarkers(PathInFolder(finished.WorkDir, path))) unresolved.push_back(std::move(path));
  return unresolved;
}

}  // namespace ferrovane
