// A file's change as the diff view shows it, read from git's output as it streams in: which run
// to make for a status entry, the lines shown (hunk lines, context, added, removed) with their
// old and new numbers, the patch's headers kept out of sight, and the kind-of-change line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "git/view_text.h"

namespace ferrovane {

// The kind-of-change lines, as the view shows them above the text.
inline constexpr char kNewFileText[] = "Nouveau fichier";
inline constexpr char kDeletedFileText[] = "Fichier supprimé";
inline constexpr char kLineEndingsOnlyText[] = "Seules les fins de ligne changent (CRLF ↔ LF).";
inline constexpr char kConflictText[] =
    "Conflit : le fichier contient encore les marques de git (<<<<<<<, =======, >>>>>>>).";
inline constexpr char kIdeOptionsOnlyText[] = "Seules les options de l’IDE changent (position du curseur, replis…).";
// The end of a commit window's line for such a file.
inline constexpr char kIdeOptionsLineSuffix[] = " (options de l’IDE)";
// "Fichier binaire modifié (A octets → B octets)"
std::string BinaryChangeText(uint64_t oldSize, uint64_t newSize);
// "Seul le mode du fichier change (100644 → 100755)."
std::string ModeOnlyText(const std::string& oldMode, const std::string& newMode);
// "Sous-module : <old id> → <new id>"
std::string SubmoduleText(const std::string& oldId, const std::string& newId);
// "Dossier non suivi : N fichiers." (one: "1 fichier.")
std::string UntrackedFolderText(size_t files);
// "Diff tronqué : les N premières lignes sont affichées."
std::string TruncatedText(size_t lines);

// One path's entry of `status --porcelain=v1 -z --branch` (PathStatusCommand).
struct PathStatus {
  bool found = false;     // git lists the path as changed
  bool unborn = false;    // the repository has no commit yet
  std::string code;       // git's two letters: "??", " M", "UU", "R "…
  std::string path;       // as git names it, from the top level; a folder ends with "/"
};
PathStatus PathStatusFrom(std::string_view output);

// Which run shows the entry.
enum class DiffSource {
  None,             // no change
  Tracked,          // the last commit against the disk (TrackedDiffCommand)
  Untracked,        // the disk file, all of it added (UntrackedDiffCommand)
  UntrackedFolder,  // the folder's files (UntrackedFilesCommand)
};
DiffSource SourceFor(const PathStatus& status);
// git's letters of a path left in conflict by a merge.
bool IsConflictCode(std::string_view code);

// One shown line: its line in git's output, and its numbers in the old and the new file (0: none).
struct ShownLine {
  uint32_t line;
  uint32_t oldNumber;
  uint32_t newNumber;
};

// What a shown line is, by its first byte.
enum class ShownKind { Context, Added, Removed, Hunk, Note };
ShownKind KindOf(std::string_view line);

// The patch's lines, taken as they come: which are shown, their numbers, and what the headers
// and the changes say of the file.
class DiffLines {
 public:
  // Takes the lines of the text not yet taken.
  void Take(const ViewText& text);
  size_t Count() const { return shown_.size(); }
  const ShownLine& At(size_t index) const { return shown_[index]; }

  bool NewFile() const { return newFile_; }
  bool DeletedFile() const { return deletedFile_; }
  bool Binary() const { return binary_; }
  const std::string& OldMode() const { return oldMode_; }
  const std::string& NewMode() const { return newMode_; }
  const std::string& OldSubmodule() const { return oldSubmodule_; }
  const std::string& NewSubmodule() const { return newSubmodule_; }
  bool HasChanges() const { return changes_ > 0; }
  // Every removed line comes back added, the same but for a carriage return at its end.
  bool LineEndingsOnly() const { return changes_ > 0 && endingsOnly_ && pairedInBlock_ == removedBlock_.size(); }

  // The first changed line: where it lies in the new file (an added line's number; for a
  // removed one, the number of the new file's line that follows it), and whether it is the
  // first line of the IDE's options block.
  struct FirstChange {
    bool any = false;
    bool added = false;
    uint32_t newPosition = 0;
    bool isIdeOptionsLine = false;
  };
  const FirstChange& First() const { return first_; }

 private:
  void TakeLine(const ViewText& text, uint32_t index);
  void TakeHeader(std::string_view line);
  void TakeChange(const ViewText& text, uint32_t index, bool added);

  std::vector<ShownLine> shown_;
  size_t taken_ = 0;
  bool inHunk_ = false;
  uint32_t oldNext_ = 0, newNext_ = 0;
  bool newFile_ = false, deletedFile_ = false, binary_ = false;
  std::string oldMode_, newMode_, oldSubmodule_, newSubmodule_;
  size_t changes_ = 0;
  bool endingsOnly_ = true;
  std::vector<uint32_t> removedBlock_;  // the removed lines waiting for their added ones
  size_t pairedInBlock_ = 0;
  FirstChange first_;
};

// The line of the IDE's options block where it begins (1-based): the last line that begins with
// "; IDE Options = " and after which every line begins with ";" up to the end. 0: none.
uint32_t IdeOptionsBlockStart(std::string_view fileBytes);
// True when every change of the file lies inside that block of the new file (its first line
// at blockStart; 0: the file has none).
bool OnlyIdeOptionsChange(const DiffLines& lines, uint32_t blockStart);

// Where the view is of a file: its source, its state and what the runs found.
struct DiffFacts {
  DiffSource source = DiffSource::Tracked;
  bool conflict = false;
  bool ideOptionsOnly = false;
  uint64_t oldSize = 0, newSize = 0;  // of a binary change
  size_t folderFiles = 0;             // of an untracked folder
};
// The kind-of-change line for the file; empty when the text says it all.
std::string KindOfChangeText(const DiffLines& lines, const DiffFacts& facts);

// The two sizes of a binary change in BinarySizesCommand's output. False when it gives none.
bool BinarySizesFrom(std::string_view output, uint64_t& oldSize, uint64_t& newSize);

}  // namespace ferrovane
