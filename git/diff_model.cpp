/*
 * Chooses from a status entry which diff to run, then turns the patch into numbered lines and
 * facts about the file, and words the kind of change. PathStatusFrom feeds SourceFor;
 * DiffLines::Take hands each new line to TakeLine, which passes changed lines to TakeChange and
 * those outside a hunk to TakeHeader. How a line is read depends on the hunk state and running
 * numbers left by the lines before it, so they must come in git's order. KindOfChangeText and
 * OnlyIdeOptionsChange read what DiffLines has gathered, so their answers are final only once the
 * whole patch is taken.
 */
#include "git/diff_model.h"

#include <charconv>

namespace ferrovane {
namespace {

constexpr std::string_view kIdeOptionsHeader = "; IDE Options = ";
constexpr std::string_view kSubmoduleLine = "Subproject commit ";

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string_view WithoutCarriageReturn(std::string_view line) {
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

// The number after the prefix's place in "@@ -a,b +c,d @@": the start a or c.
uint32_t HunkStart(std::string_view hunk, char sign) {
  // In "@@ -12,3 +15,4 @@" the sign '-' gives 12 and '+' gives 15: the search includes the space
  // before the sign, at + 2 skips both, and from_chars stops at the comma. With no number there,
  // the result stays 0.
  const size_t at = hunk.find(std::string(" ") + sign);
  if (at == std::string_view::npos) return 0;
  uint32_t value = 0;
  std::from_chars(hunk.data() + at + 2, hunk.data() + hunk.size(), value);
  return value;
}

}  // namespace

std::string BinaryChangeText(uint64_t oldSize, uint64_t newSize) {
  return "Fichier binaire modifié (" + std::to_string(oldSize) + " octets → " + std::to_string(newSize) + " octets)";
}

std::string ModeOnlyText(const std::string& oldMode, const std::string& newMode) {
  return "Seul le mode du fichier change (" + oldMode + " → " + newMode + ").";
}

std::string SubmoduleText(const std::string& oldId, const std::string& newId) {
  return "Sous-module : " + oldId + " → " + newId;
}

std::string UntrackedFolderText(size_t files) {
  return "Dossier non suivi : " + std::to_string(files) + (files == 1 ? " fichier." : " fichiers.");
}

std::string TruncatedText(size_t lines) {
  return "Diff tronqué : les " + std::to_string(lines) + " premières lignes sont affichées.";
}

PathStatus PathStatusFrom(std::string_view output) {
  PathStatus status;
  while (!output.empty()) {
    const size_t end = output.find('\0');
    const std::string_view entry = output.substr(0, end);
    output.remove_prefix(end == std::string_view::npos ? output.size() : end + 1);
    if (StartsWith(entry, "## ")) {
      status.unborn = StartsWith(entry, "## No commits yet on ") || StartsWith(entry, "## Initial commit on ");
    } else if (!status.found && entry.size() > 3 && entry[2] == ' ') {
      status.found = true;
      status.code = std::string(entry.substr(0, 2));
      status.path = std::string(entry.substr(3));
      // A rename or a copy names its source next, as an entry of its own.
      if (status.code[0] == 'R' || status.code[0] == 'C') {
        const size_t source = output.find('\0');
        output.remove_prefix(source == std::string_view::npos ? output.size() : source + 1);
      }
    }
  }
  return status;
}

bool IsConflictCode(std::string_view code) {
  return code == "DD" || code == "AU" || code == "UD" || code == "UA" || code == "DU" || code == "AA" || code == "UU";
}

DiffSource SourceFor(const PathStatus& status) {
  if (!status.found) return DiffSource::None;
  const std::string& code = status.code;
  if (code == "??") return !status.path.empty() && status.path.back() == '/' ? DiffSource::UntrackedFolder
                                                                             : DiffSource::Untracked;
  // Without a commit there is nothing to compare with, so the disk file is shown as all added; one
  // already deleted from the disk ("AD") leaves nothing to show.
  if (status.unborn) return code[1] == 'D' ? DiffSource::None : DiffSource::Untracked;
  return DiffSource::Tracked;
}

ShownKind KindOf(std::string_view line) {
  if (line.empty()) return ShownKind::Context;
  switch (line[0]) {
    case '+':
      return ShownKind::Added;
    case '-':
      return ShownKind::Removed;
    case '@':
      return ShownKind::Hunk;
    case '\\':
      return ShownKind::Note;
    default:
      return ShownKind::Context;
  }
}

void DiffLines::Take(const ViewText& text) {
  // taken_ lasts between calls, so Take can be called again as the same text grows and reads only
  // the lines added since.
  for (; taken_ < text.Count(); ++taken_) TakeLine(text, static_cast<uint32_t>(taken_));
}

void DiffLines::TakeLine(const ViewText& text, uint32_t index) {
  const std::string_view line = text.Line(index);
  if (StartsWith(line, "@@")) {
    inHunk_ = true;
    oldNext_ = HunkStart(line, '-');
    newNext_ = HunkStart(line, '+');
    removedBlock_.clear();
    pairedInBlock_ = 0;
    shown_.push_back({index, 0, 0});
    return;
  }
  // The file headers "--- a/x" and "+++ b/x" also begin with a sign; they come before the first
  // "@@", so inHunk_ is still false and they go to TakeHeader instead of counting as changes.
  const char first = line.empty() ? '\0' : line[0];
  if (inHunk_ && (first == ' ' || line.empty())) {
    // Context closes a block of changes: a removed line still without its added one means more
    // than line endings changed.
    if (pairedInBlock_ != removedBlock_.size()) endingsOnly_ = false;
    removedBlock_.clear();
    pairedInBlock_ = 0;
    shown_.push_back({index, oldNext_++, newNext_++});
  } else if (inHunk_ && (first == '+' || first == '-')) {
    TakeChange(text, index, first == '+');
  } else if (inHunk_ && first == '\\') {
    shown_.push_back({index, 0, 0});
  } else {
    // Any other first byte, such as that of "diff --git", ends the hunk, and header lines are read
    // again from here.
    inHunk_ = false;
    if (pairedInBlock_ != removedBlock_.size()) endingsOnly_ = false;
    removedBlock_.clear();
    pairedInBlock_ = 0;
    TakeHeader(line);
  }
}

void DiffLines::TakeChange(const ViewText& text, uint32_t index, bool added) {
  const std::string_view line = text.Line(index);
  if (!first_.any) {
    first_.any = true;
    first_.added = added;
    first_.newPosition = newNext_;
    first_.isIdeOptionsLine = StartsWith(line.substr(1), kIdeOptionsHeader);
  }
  ++changes_;
  if (StartsWith(line.substr(1), kSubmoduleLine)) {
    (added ? newSubmodule_ : oldSubmodule_) = std::string(WithoutCarriageReturn(line.substr(1 + kSubmoduleLine.size())));
  }
  if (added) {
    shown_.push_back({index, 0, newNext_++});
    // The nth added line of a block is compared with its nth removed line. "-a\r" then "+a" keeps
    // endingsOnly_ true; "-a" then "+b" clears it, and so does a pair of identical texts, whose
    // difference is not a carriage return. removedBlock_ holds indexes into the text, so the
    // earlier lines must still be readable there.
    if (pairedInBlock_ < removedBlock_.size()) {
      const std::string_view removed = text.Line(removedBlock_[pairedInBlock_++]).substr(1);
      if (removed == line.substr(1) || WithoutCarriageReturn(removed) != WithoutCarriageReturn(line.substr(1)))
        endingsOnly_ = false;
    } else {
      endingsOnly_ = false;
    }
  } else {
    shown_.push_back({index, oldNext_++, 0});
    if (pairedInBlock_ > 0) endingsOnly_ = false;  // a removal after additions in one block
    removedBlock_.push_back(index);
  }
}

void DiffLines::TakeHeader(std::string_view line) {
  // The 14, 18 and 9 below are the lengths of the prefixes, which leaves the mode alone, such as
  // "100644". A new or deleted file sets one mode only, while a mode change sets both, as
  // KindOfChangeText expects.
  line = WithoutCarriageReturn(line);
  if (StartsWith(line, "new file mode ")) {
    newFile_ = true;
    newMode_ = std::string(line.substr(14));
  } else if (StartsWith(line, "deleted file mode ")) {
    deletedFile_ = true;
    oldMode_ = std::string(line.substr(18));
  } else if (StartsWith(line, "old mode ")) {
    oldMode_ = std::string(line.substr(9));
  } else if (StartsWith(line, "new mode ")) {
    newMode_ = std::string(line.substr(9));
  } else if (StartsWith(line, "Binary files ") || StartsWith(line, "GIT binary patch")) {
    binary_ = true;
  }
}

uint32_t IdeOptionsBlockStart(std::string_view fileBytes) {
  uint32_t number = 0, start = 0;
  while (!fileBytes.empty()) {
    const size_t end = fileBytes.find('\n');
    const std::string_view line = fileBytes.substr(0, end);
    fileBytes.remove_prefix(end == std::string_view::npos ? fileBytes.size() : end + 1);
    ++number;
    if (StartsWith(line, kIdeOptionsHeader)) {
      start = number;
    } else if (start && !StartsWith(line, ";") && !WithoutCarriageReturn(line).empty()) {
      start = 0;  // code after it: not the block that ends the file
    }
  }
  return start;
}

bool OnlyIdeOptionsChange(const DiffLines& lines, uint32_t blockStart) {
  const DiffLines::FirstChange& first = lines.First();
  if (blockStart == 0 || !first.any || lines.Binary() || lines.NewFile() || lines.DeletedFile()) return false;
  // The block ends the file: every change after the first lies in it when the first does.
  if (first.added) return first.newPosition >= blockStart;
  // A removed line has the number of the new line that follows it. With the block at 40, removing
  // the code line just above it also gives 40, so at that number only the removal of the old
  // header itself counts as inside.
  return first.newPosition > blockStart || (first.newPosition == blockStart && first.isIdeOptionsLine);
}

// The first match wins, so the order matters: a new binary file gets its sizes and a new submodule
// its ids, though both also carry the new file header.
std::string KindOfChangeText(const DiffLines& lines, const DiffFacts& facts) {
  if (facts.source == DiffSource::UntrackedFolder) return UntrackedFolderText(facts.folderFiles);
  if (facts.conflict) return kConflictText;
  if (lines.Binary()) return BinaryChangeText(facts.oldSize, facts.newSize);
  if (!lines.NewSubmodule().empty() || !lines.OldSubmodule().empty())
    return SubmoduleText(lines.OldSubmodule(), lines.NewSubmodule());
  if (lines.NewFile() || facts.source == DiffSource::Untracked) return kNewFileText;
  if (lines.DeletedFile()) return kDeletedFileText;
  if (!lines.HasChanges() && !lines.OldMode().empty() && !lines.NewMode().empty())
    return ModeOnlyText(lines.OldMode(), lines.NewMode());
  if (lines.LineEndingsOnly()) return kLineEndingsOnlyText;
  if (facts.ideOptionsOnly) return kIdeOptionsOnlyText;
  return {};
}

bool BinarySizesFrom(std::string_view output, uint64_t& oldSize, uint64_t& newSize) {
  const size_t at = output.find("| Bin ");
  if (at == std::string_view::npos) return false;
  const char* begin = output.data() + at + 6;
  const char* end = output.data() + output.size();
  // "| Bin 120 -> 345 bytes" gives 120 and 345, as from_chars stops at the first byte that is no
  // digit. oldSize may already be written when the rest fails, so use the sizes only on true.
  const auto first = std::from_chars(begin, end, oldSize);
  if (first.ec != std::errc() || std::string_view(first.ptr, end - first.ptr).substr(0, 4) != " -> ") return false;
  return std::from_chars(first.ptr + 4, end, newSize).ec == std::errc();
}

}  // namespace ferrovane
