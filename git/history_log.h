// The history's git runs and what they write: the log of the current branch, one commit's
// details, its files. Each run writes NUL-terminated fields (-z), a fixed number a record, so no
// subject, name or message can shift a field; a view reads them as the lines of a text whose
// separator is NUL (field i of record r is line r * count + i).
//
// A commit id reaches git only as one that git listed itself (IsCommitId), after
// --end-of-options; every run is read-only and runs no configured program (view_commands.h puts
// the options that say so before each of these).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/preference_text.h"
#include "git/git_commands.h"

namespace ferrovane {

// The log of HEAD (git's default revision: named, it would make an empty repository's answer
// "bad revision"), newest first: id, parents, author's name, author's time (seconds since 1970),
// subject.
inline constexpr size_t kLogFieldCount = 5;
// One commit: id, parents, author's name and e-mail, committer's name and e-mail, whole message.
inline constexpr size_t kDetailsFieldCount = 7;

// The argument texts (after the view runs' own options).
// `most` commits only when not 0.
std::string HistoryLogArgs(size_t most = 0);
std::string CommitDetailsArgs(const std::string& id);
// The files of the commit against its first parent (none: the commit against nothing).
std::string CommitFilesArgs(const std::string& id, const std::string& firstParent);
// The patch of one of those files; a rename names its old path too, so git pairs them.
std::string CommitFileDiffArgs(const std::string& id, const std::string& firstParent, const std::string& path,
                               const std::string& oldPath);

// The same as view runs (ViewCommand).
GitCommand HistoryLogCommand(size_t most = 0);
GitCommand CommitDetailsCommand(const std::string& id);
GitCommand CommitFilesCommand(const std::string& id, const std::string& firstParent);
GitCommand CommitFileDiffCommand(const std::string& id, const std::string& firstParent, const std::string& path,
                                 const std::string& oldPath);
// The two sizes of a binary file of the commit, as "Bin A -> B bytes" (BinarySizesFrom).
GitCommand CommitFileSizesCommand(const std::string& id, const std::string& firstParent, const std::string& path,
                                  const std::string& oldPath);

// 40 (SHA-1) or 64 (SHA-256) lower-case hexadecimal digits: an id as git lists it.
bool IsCommitId(std::string_view text);

// git's answer to a log in a repository without commits (exit 128).
bool IsNoCommitsYet(std::string_view errors);

// One record of the log, its fields as git wrote them (views into the text read).
struct LogRecord {
  std::string_view id, parents, author, time, subject;
};

// Record `index` of the fields read so far, field(i) giving the i-th field.
template <class Field>
LogRecord LogRecordAt(Field&& field, size_t index) {
  const size_t first = index * kLogFieldCount;
  return {field(first), field(first + 1), field(first + 2), field(first + 3), field(first + 4)};
}
inline size_t LogRecordCount(size_t fieldCount) { return fieldCount / kLogFieldCount; }

// A merge has more than one parent.
bool IsMerge(std::string_view parents);
// The parents' ids, in git's order.
std::vector<std::string_view> ParentIds(std::string_view parents);
// The first 8 characters of the id.
std::string_view ShortId(std::string_view id);
// The author's time; 0 when git wrote no number.
int64_t SecondsSince1970(std::string_view time);

// Letters compared without regard to case: the text with its capitals (ASCII, Latin-1, Latin
// Extended-A, Greek and Cyrillic) made small; other bytes, invalid UTF-8 included, unchanged.
std::string FoldCase(std::string_view utf8);

// The filter of the list: a commit stays when its subject, author or id holds the typed text.
// Texts that are no valid UTF-8 are given to `asUtf8` first (the window reads them in the system's
// code page).
class LogFilter {
 public:
  explicit LogFilter(std::string_view typed = {});
  bool Empty() const { return folded_.empty(); }
  template <class AsUtf8>
  bool Keeps(const LogRecord& record, AsUtf8&& asUtf8) const {
    if (folded_.empty()) return true;
    return Holds(record.id, asUtf8) || Holds(record.subject, asUtf8) || Holds(record.author, asUtf8);
  }

 private:
  template <class AsUtf8>
  bool Holds(std::string_view field, AsUtf8& asUtf8) const {
    if (IsValidUtf8(field)) return FoldCase(field).find(folded_) != std::string::npos;
    return FoldCase(asUtf8(field)).find(folded_) != std::string::npos;
  }
  std::string folded_;
};

// The details of the commit, as its text shows them: the whole message, a blank line, then
// "Auteur : name <mail>", "Validé par : name <mail>" (only when it differs), "Commit : <id>",
// "Parents : <ids>" (none: "Parents : aucun"); lines end in "\n". `fields` are the record's
// kDetailsFieldCount fields.
struct CommitDetails {
  std::string id;
  std::vector<std::string> parents;
  std::string text;
};
CommitDetails CommitDetailsFrom(const std::vector<std::string_view>& fields);

// One file of a commit, from `diff-tree -z --name-status`.
struct CommitFile {
  enum class Kind { Added, Modified, Deleted, Renamed } kind = Kind::Modified;
  std::string path;
  std::string oldPath;  // a rename's
};
// The fields as git wrote them (status letter, path, and for a rename or copy the new path).
std::vector<CommitFile> CommitFilesFrom(const std::vector<std::string_view>& fields);
// The line of the files list: "ajouté : a.txt", "modifié : …", "supprimé : …",
// "renommé de old.txt : new.txt".
std::string CommitFileLine(const CommitFile& file);

}  // namespace ferrovane
