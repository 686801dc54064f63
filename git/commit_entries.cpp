/*
 * Reads git's short status into entries, works out which paths an add and a commit must name for
 * the files chosen, and finds the folder that holds a work tree's git state. CommitEntriesFrom
 * comes first; ChosenFilesFor then pairs its entries with the flags by position, so both lists
 * must keep the same order.
 */
#include "git/commit_entries.h"

#include "base/ascii_text.h"
#include "git/conflict_markers.h"
#include "git/git_text.h"

namespace ferrovane {
namespace {

// The end of a name that begins the text: after its closing quote when it is quoted, else at
// the arrow of a rename (or the end).
size_t NameEnd(std::string_view text) {
  // An unquoted name ends at the first arrow; a quoted one may hold " -> " itself, so its closing
  // quote is looked for instead.
  if (text.empty() || text[0] != '"') {
    const size_t arrow = text.find(" -> ");
    return arrow == std::string_view::npos ? text.size() : arrow;
  }
  size_t end = 1;
  while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
  // A trailing backslash can carry `end` past the text, and a closing quote may be absent; both
  // give the whole length.
  return end < text.size() ? end + 1 : text.size();
}

ChangeKind KindOf(std::string_view code) {
  // The order of the tests decides: conflicts come first since "AA" or "UD" would match later
  // ones, and "AD" is Deleted, not New, because the file is gone from the disk.
  if (IsUnmergedStatus(code)) return ChangeKind::Conflict;
  if (code[0] == 'R') return ChangeKind::Renamed;
  if (code[1] == 'D' || (code[0] == 'D' && code[1] == ' ')) return ChangeKind::Deleted;
  if (code == "??" || code[0] == 'A' || code[0] == 'C') return ChangeKind::New;
  return ChangeKind::Modified;
}

}  // namespace

std::vector<CommitEntry> CommitEntriesFrom(std::string_view statusText) {
  std::vector<CommitEntry> entries;
  while (!statusText.empty()) {
    const size_t lf = statusText.find('\n');
    std::string_view line = statusText.substr(0, lf);
    statusText.remove_prefix(lf == std::string_view::npos ? statusText.size() : lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Two letters, a blank and at least one character of name: "M  a" is the shortest line
    // accepted.
    if (line.size() < 4 || line[2] != ' ') continue;
    CommitEntry entry;
    entry.code = std::string(line.substr(0, 2));
    entry.kind = KindOf(entry.code);
    std::string_view names = line.substr(3);
    if (entry.code[0] == 'R' || entry.code[0] == 'C') {
      const size_t end = NameEnd(names);
      if (names.substr(end, 4) == " -> ") {
        // For "R  a.txt -> b.txt", `end` is 5: the old path is "a.txt" and the rest "b.txt". A
        // copy keeps no old path, since its source is still there.
        if (entry.code[0] == 'R') entry.oldPath = UnquotedGitPath(names.substr(0, end));
        names.remove_prefix(end + 4);
      }
    }
    entry.path = UnquotedGitPath(names);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::optional<ChosenFiles> ChosenFilesFor(const std::vector<CommitEntry>& entries, const std::vector<bool>& chosen) {
  bool all = true;
  // An entry without a flag counts as not chosen; no entries at all counts as all chosen.
  for (size_t i = 0; i < entries.size(); ++i) all = all && i < chosen.size() && chosen[i];
  if (all) return std::nullopt;
  ChosenFiles files;
  for (size_t i = 0; i < entries.size() && i < chosen.size(); ++i) {
    if (!chosen[i]) continue;
    const CommitEntry& entry = entries[i];
    // "D " goes to the commit alone and "AD" to the add alone; " M" goes to both.
    const bool stagedDeletion = entry.code == "D ";
    const bool addedThenDeleted = entry.code == "AD";
    if (!stagedDeletion) files.added.push_back(entry.path);
    if (!addedThenDeleted) files.committed.push_back(entry.path);
    if (!entry.oldPath.empty()) files.committed.push_back(entry.oldPath);
  }
  return files;
}

std::string GitFolderOf(const std::string& topLevel, const std::optional<std::string>& dotGitFile) {
  std::string top = topLevel;
  if (!top.empty() && top.back() != '\\' && top.back() != '/') top += '\\';
  if (!dotGitFile) return top + ".git";
  std::string_view text = *dotGitFile;
  constexpr std::string_view kPrefix = "gitdir: ";
  if (text.substr(0, kPrefix.size()) != kPrefix) return top + ".git";
  text.remove_prefix(kPrefix.size());
  text = Trim(text, kSpacesAndLineEnds, TrimEnds::End);
  std::string folder;
  for (const char c : text) folder += c == '/' ? '\\' : c;
  // A drive letter or a leading "\\\\" makes the path whole. Otherwise "../.git/modules/lib" under
  // "C:\work\lib" gives "C:\work\lib\..\.git\modules\lib", with the ".." left in.
  const bool whole = (folder.size() > 1 && folder[1] == ':') || folder.rfind("\\\\", 0) == 0;
  return whole ? folder : top + folder;
}

}  // namespace ferrovane
