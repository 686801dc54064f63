/*
 * Builds the arguments of the git runs behind a history view and turns what those runs print into
 * commit details, file lists and display lines. The argument functions join shared option strings
 * to ids and paths, and the command functions hand the result to ViewCommand. The format strings
 * fix the order of the fields, so they and the code that reads fields by position must change
 * together. The diff runs need a first parent's id, which ParentIds cuts from a record's parents
 * field. The filter folds the typed text once and a record's fields at each test, by the same
 * function.
 */
#include "git/history_log.h"

#include "base/argument_quoting.h"
#include "base/ascii_text.h"
#include "git/view_commands.h"

namespace ferrovane {
namespace {

// Subjects and messages in UTF-8 whatever the repository says (i18n.logOutputEncoding), no
// signature checked (log.showSignature runs gpg.program), no colour, no notes.
constexpr char kLogOptions[] = " --no-show-signature --no-color --no-notes --encoding=UTF-8";
// The diffs of a commit: no external diff, no text converter, every id in full.
constexpr char kDiffTreeOptions[] = "diff-tree -r -z -M --no-commit-id --no-ext-diff --no-textconv";

// The two trees compared: the first parent's and the commit's, or the commit's alone against
// nothing.
std::string Trees(const std::string& id, const std::string& firstParent) {
  // Without --root git prints nothing for a commit that has no parent. Naming both trees matters
  // for a merge too: given its id alone, diff-tree would by default show no files.
  std::string trees = firstParent.empty() ? " --root --end-of-options " : " --end-of-options ";
  if (!firstParent.empty()) trees += firstParent + " ";
  trees += id;
  return trees;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// The code point of the UTF-8 sequence at text[i] and its length; 0 bytes long when it is none.
struct CodePoint {
  // A length of 0 is the only sign of failure, since U+0000 is itself a value that decodes, with
  // length 1.
  uint32_t value = 0;
  size_t length = 0;
};

// Needs i < text.size(). For the bytes C3 89, the lead gives length 2 and value 3, then the second
// byte makes (3 << 6) | 9 = 0xC9, É.
CodePoint DecodeAt(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return {lead, 1};
  size_t length = 0;
  uint32_t value = 0;
  uint32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    // A continuation byte without its lead (80 to BF) and the bytes F8 to FF end here.
    return {};
  }
  if (i + length > text.size()) return {};
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {};
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  // `least` refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
  // Surrogates and values past U+10FFFF are no characters either.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {value, length};
}

void AppendUtf8(std::string& out, uint32_t value) {
  if (value < 0x80) {
    out += static_cast<char>(value);
  } else if (value < 0x800) {
    out += static_cast<char>(0xC0 | (value >> 6));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    out += static_cast<char>(0xE0 | (value >> 12));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (value >> 18));
    out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  }
}

// The small letter of a capital, in the alphabets French names and messages use most.
uint32_t SmallLetter(uint32_t c) {
  // Each range follows its block's layout: a fixed distance between the cases, or pairs of
  // neighbours. In the pairs the capital is even in some runs and odd in others, so one parity
  // test for all would turn some small letters into the next capital.
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  // U+00D7 is the multiplication sign, which stands among the capitals but has no small form.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;                   // À…Þ
  if (c >= 0x100 && c <= 0x137 && c % 2 == 0) return c + 1;                    // Ā…ķ
  if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return c + 1;                    // Ĺ…ň
  if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;                    // Ŋ…ŷ (Œ)
  if (c == 0x178) return 0xFF;                                                 // Ÿ
  if (c >= 0x179 && c <= 0x17E && c % 2 == 1) return c + 1;                    // Ź…ž
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;                 // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;                               // Cyrillic
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

}  // namespace

std::string HistoryLogArgs(size_t most) {
  std::string args = "log";
  // With 0 the option is left out and git lists the whole log; "-n 0" would list nothing.
  if (most) args += " -n " + std::to_string(most);
  // Four %x00 and the NUL that -z puts between records keep five fields a record. A root commit's
  // %P is empty, but its separator still stands, so the later fields keep their places.
  args += " -z --format=%H%x00%P%x00%an%x00%at%x00%s";
  args += kLogOptions;
  args += " --";
  return args;
}

std::string CommitDetailsArgs(const std::string& id) {
  // The -1 stops git at this commit; without it the log would go on through the ancestors. The
  // order of the placeholders is the one CommitDetailsFrom indexes, from 0 (id) to 6 (message).
  return std::string("log -1 -z --format=%H%x00%P%x00%an%x00%ae%x00%cn%x00%ce%x00%B") + kLogOptions +
         " --end-of-options " + id + " --";
}

std::string CommitFilesArgs(const std::string& id, const std::string& firstParent) {
  return std::string(kDiffTreeOptions) + " --name-status" + Trees(id, firstParent) + " --";
}

namespace {

// The "--" makes git take what follows as paths, even a name that looks like an option or a
// revision. Without the old path, the limit to the new one would hide the deleted side and a
// rename would show as an added file.
std::string Paths(const std::string& path, const std::string& oldPath) {
  std::string paths = " -- ";
  paths += QuoteArgument(path);
  if (!oldPath.empty()) {
    paths += ' ';
    paths += QuoteArgument(oldPath);
  }
  return paths;
}

}  // namespace

std::string CommitFileDiffArgs(const std::string& id, const std::string& firstParent, const std::string& path,
                               const std::string& oldPath) {
  // The patch itself is cut at line feeds, not at NULs: no -z.
  std::string args = "diff-tree -r -M -p --full-index --no-commit-id --no-ext-diff --no-textconv";
  args += Trees(id, firstParent);
  args += Paths(path, oldPath);
  return args;
}

GitCommand HistoryLogCommand(size_t most) { return ViewCommand(HistoryLogArgs(most), "log"); }
GitCommand CommitDetailsCommand(const std::string& id) { return ViewCommand(CommitDetailsArgs(id), "log"); }
GitCommand CommitFilesCommand(const std::string& id, const std::string& firstParent) {
  return ViewCommand(CommitFilesArgs(id, firstParent), "diff-tree");
}
GitCommand CommitFileDiffCommand(const std::string& id, const std::string& firstParent, const std::string& path,
                                 const std::string& oldPath) {
  return ViewCommand(CommitFileDiffArgs(id, firstParent, path, oldPath), "diff-tree");
}
GitCommand CommitFileSizesCommand(const std::string& id, const std::string& firstParent, const std::string& path,
                                  const std::string& oldPath) {
  // The stat is given 10000 columns, 9000 of them for the name, because at its usual width git
  // shortens long paths with "...".
  std::string args = "diff-tree -r -M --stat=10000,9000 --full-index --no-commit-id --no-ext-diff --no-textconv";
  args += Trees(id, firstParent);
  args += Paths(path, oldPath);
  return ViewCommand(args, "diff-tree");
}

bool IsCommitId(std::string_view text) {
  // The length is checked first, so an abbreviated id is refused, as are names such as HEAD and
  // digits in capitals.
  if (text.size() != 40 && text.size() != 64) return false;
  for (const char c : text) {
    if (!IsHexDigit(c)) return false;
  }
  return true;
}

// Rests on git's English wording: a translated message would not be recognised.
bool IsNoCommitsYet(std::string_view errors) { return errors.find("does not have any commits yet") != std::string_view::npos; }

// %P puts a space between parents and none after the last, so a space means at least two.
bool IsMerge(std::string_view parents) { return parents.find(' ') != std::string_view::npos; }

std::vector<std::string_view> ParentIds(std::string_view parents) {
  std::vector<std::string_view> ids;
  size_t start = 0;
  while (start < parents.size()) {
    size_t end = parents.find(' ', start);
    if (end == std::string_view::npos) end = parents.size();
    // An empty input gives an empty list, and doubled spaces give no empty id. The views point
    // into `parents`, whose text must outlive them.
    if (end > start) ids.push_back(parents.substr(start, end - start));
    start = end + 1;
  }
  return ids;
}

std::string_view ShortId(std::string_view id) { return id.substr(0, 8); }

int64_t SecondsSince1970(std::string_view time) {
  // Eighteen digits stay below 10^18, which int64_t holds; a longer number could overflow in the
  // loop. A sign or a blank is no digit, so such a text gives 0 as well.
  if (time.empty() || time.size() > 18) return 0;
  int64_t seconds = 0;
  for (const char c : time) {
    if (c < '0' || c > '9') return 0;
    seconds = seconds * 10 + (c - '0');
  }
  return seconds;
}

std::string FoldCase(std::string_view utf8) {
  std::string folded;
  folded.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const CodePoint point = DecodeAt(utf8, i);
    // A byte that starts no valid sequence is copied as it is and the scan moves on by one, so the
    // loop always advances and picks up the next valid character.
    if (point.length == 0) {
      folded += utf8[i++];
      continue;
    }
    AppendUtf8(folded, SmallLetter(point.value));
    i += point.length;
  }
  return folded;
}

LogFilter::LogFilter(std::string_view typed) : folded_(FoldCase(typed)) {}

CommitDetails CommitDetailsFrom(const std::vector<std::string_view>& fields) {
  CommitDetails details;
  // Too few fields give empty details, whose empty id tells the caller that nothing was read.
  if (fields.size() < kDetailsFieldCount) return details;
  details.id = fields[0];
  for (const std::string_view parent : ParentIds(fields[1])) details.parents.emplace_back(parent);
  // The message ends in line feeds of its own; they are cut so that the two added below leave
  // exactly one blank line.
  const std::string_view message = Trim(fields[6], kLineEnds, TrimEnds::End);
  std::string& text = details.text;
  text.assign(message);
  text += "\n\n";
  const std::string author = std::string(fields[2]) + " <" + std::string(fields[3]) + ">";
  const std::string committer = std::string(fields[4]) + " <" + std::string(fields[5]) + ">";
  text += "Auteur : " + author + "\n";
  // Name and e-mail are compared together, so a different address alone is enough to show the
  // committer.
  if (committer != author) text += "Validé par : " + committer + "\n";
  text += "Commit : " + details.id + "\n";
  text += "Parents :";
  if (details.parents.empty()) text += " aucun";
  for (const std::string& parent : details.parents) text += " " + parent;
  text += "\n";
  return details;
}

std::vector<CommitFile> CommitFilesFrom(const std::vector<std::string_view>& fields) {
  std::vector<CommitFile> files;
  // A record takes two fields, or three for a rename or copy: "M", "a.txt", "R100", "old.txt",
  // "new.txt" gives a modified a.txt, then a rename from i = 2. A record cut short at the end is
  // dropped.
  for (size_t i = 0; i + 1 < fields.size();) {
    const std::string_view status = fields[i];
    const char letter = status.empty() ? '\0' : status[0];
    CommitFile file;
    // Only the first character counts, since git writes a similarity score after it, as in R100.
    if (letter == 'R' || letter == 'C') {
      if (i + 2 >= fields.size()) break;
      file.oldPath = fields[i + 1];
      file.path = fields[i + 2];
      // A copy leaves its source where it is: what the commit holds is a new file.
      file.kind = letter == 'R' ? CommitFile::Kind::Renamed : CommitFile::Kind::Added;
      if (letter == 'C') file.oldPath.clear();
      i += 3;
    } else {
      file.path = fields[i + 1];
      // Other letters, such as T for a change of type, count as modified.
      file.kind = letter == 'A' ? CommitFile::Kind::Added
                  : letter == 'D' ? CommitFile::Kind::Deleted
                                  : CommitFile::Kind::Modified;
      i += 2;
    }
    files.push_back(std::move(file));
  }
  return files;
}

std::string CommitFileLine(const CommitFile& file) {
  switch (file.kind) {
    case CommitFile::Kind::Added:
      return "ajouté : " + file.path;
    case CommitFile::Kind::Deleted:
      return "supprimé : " + file.path;
    case CommitFile::Kind::Renamed:
      return "renommé de " + file.oldPath + " : " + file.path;
    case CommitFile::Kind::Modified:
      break;
  }
  return "modifié : " + file.path;
}

}  // namespace ferrovane
