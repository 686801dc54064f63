/*
 * Builds the git commands that list, switch, create and delete branches, and turns what git
 * printed into data and French texts. Nothing here runs git: a caller runs a command, then hands
 * its output or errors to the matching parser. Listing output becomes BranchLine values in
 * BranchLinesFrom, which BranchLineText then shows; OverwrittenFiles likewise feeds
 * OverwrittenText, and CarriedAlongCount feeds CarriedAlongText. The functions share no state.
 * Several parsers look for git's English wording, so translated output would not be recognised.
 */
#include "git/branch_commands.h"

#include <string_view>

#include "base/argument_quoting.h"
#include "base/ascii_text.h"

namespace ferrovane {
namespace {

// Stops cutting once one more part would reach `most`, so the last part keeps the separators left
// in it. With 5, a tab inside the fifth field stays there instead of starting a sixth.
std::vector<std::string_view> SplitAt(std::string_view text, char separator, size_t most) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < most) {
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) break;
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  parts.push_back(text);
  return parts;
}

// The number after `word` in "ahead 2, behind 1"; 0 when the word is not there.
int CountAfter(std::string_view track, std::string_view word) {
  // In "ahead 2, behind 1", "ahead " leads to the 2 and the comma ends the number; "behind " leads
  // to the 1 and the end of the text does. "gone" holds neither word and gives 0.
  const size_t at = track.find(word);
  if (at == std::string_view::npos) return 0;
  int count = 0;
  for (size_t i = at + word.size(); i < track.size() && track[i] >= '0' && track[i] <= '9'; ++i)
    count = count * 10 + (track[i] - '0');
  return count;
}

bool IsForbiddenInName(char c) {
  // Without the cast, a signed char would make the bytes of an accented UTF-8 letter negative, so
  // below 0x20, and the letter would be taken for a control character.
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7F) return true;
  switch (c) {
    case ' ': case '~': case '^': case ':': case '?': case '*': case '[': case '\\':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::vector<BranchLine> BranchLinesFrom(const std::string& output) {
  std::vector<BranchLine> lines;
  for (std::string_view rest = output; !rest.empty();) {
    const size_t lf = rest.find('\n');
    const std::string_view text = rest.substr(0, lf);
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
    const std::vector<std::string_view> fields = SplitAt(text, '\t', 5);
    // A line without a tab gives a single part, so the size is tested before the name is read.
    if (fields.size() < 2 || fields[1].empty()) continue;
    BranchLine line;
    line.current = fields[0] == "*";
    line.name = fields[1];
    if (fields.size() > 2) {
      line.ahead = CountAfter(fields[2], "ahead ");
      line.behind = CountAfter(fields[2], "behind ");
    }
    if (fields.size() > 3) line.date = fields[3];
    if (fields.size() > 4) line.subject = fields[4];
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string BranchLineText(const BranchLine& line) {
  std::string text = line.name;
  if (line.current) text += kCurrentMark;
  constexpr char kBetween[] = " — ";
  if (line.ahead || line.behind) {
    text += kBetween;
    if (line.ahead) text += "↑" + std::to_string(line.ahead);
    if (line.ahead && line.behind) text += ' ';
    if (line.behind) text += "↓" + std::to_string(line.behind);
  }
  // A branch with no commit has neither date nor subject; its text ends here, after the mark and
  // any arrows.
  if (line.date.empty() && line.subject.empty()) return text + kBetween + kNoCommitYet;
  if (!line.date.empty()) text += kBetween + line.date;
  if (!line.subject.empty()) text += kBetween + line.subject;
  return text;
}

GitCommand SwitchCommand(const std::string& name) {
  GitCommand command{"switch --no-guess --end-of-options " + QuoteArgument(name), "switch", kSwitchTitle};
  command.StopMayRemoveIndexLock = true;
  command.StoppedText = kSwitchCancelledText;
  return command;
}

GitCommand CreateBranchCommand(const std::string& name) {
  GitCommand command{"switch -c " + QuoteArgument(name), "switch", kSwitchTitle};
  command.StopMayRemoveIndexLock = true;
  command.StoppedText = kSwitchCancelledText;
  return command;
}

GitCommand DeleteBranchCommand(const std::string& name) {
  return {"branch -d --end-of-options " + QuoteArgument(name), "branch", kBranchTitle};
}

GitCommand BranchDetailsCommand() { return {kBranchDetailsArgs, "for-each-ref", kBranchTitle}; }


std::optional<std::string> CorrectedBranchName(const std::string& typed) {
  const std::string name = Trim(typed, kSpaces);
  if (IsValidBranchName(name)) return std::nullopt;
  std::string corrected = name;
  for (char& c : corrected) {
    if (IsForbiddenInName(c)) c = '-';
  }
  // Replacing characters cures only forbidden ones: "ma branche" becomes "ma-branche", while
  // "a..b" comes out unchanged and gives nothing. The second check is needed because a name can
  // hold both faults: "a b..c" becomes "a-b..c", still refused.
  if (corrected == name || !IsValidBranchName(corrected)) return std::nullopt;
  return corrected;
}

std::string CorrectionQuestion(const std::string& typed, const std::string& corrected) {
  return "« " + typed + " » n’est pas un nom de branche valide. Utiliser « " + corrected + " » ?";
}

std::vector<std::string> OverwrittenFiles(const std::string& errors) {
  std::vector<std::string> files;
  bool listing = false;
  for (std::string_view rest = errors; !rest.empty();) {
    const size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
    // The heading itself is not kept; it only opens the list. A second heading opens another,
    // whose files are added to the same result.
    if (line.find("would be overwritten by") != std::string_view::npos) {
      listing = true;
    } else if (listing && !line.empty() && line.front() == '\t') {
      line.remove_prefix(1);
      files.emplace_back(line);
    } else {
      // Any line that is neither a heading nor tab-indented closes the list, so indented lines
      // further on are not taken for files.
      listing = false;
    }
  }
  return files;
}

std::string OverwrittenText(const std::vector<std::string>& files) {
  std::string text = "Vos modifications de ces fichiers seraient écrasées :\n";
  for (const std::string& file : files) text += file + "\n";
  // Drops the line feed after the last file, so that exactly one blank line precedes the advice.
  // The heading keeps the text from being empty here, even without files.
  text.pop_back();
  return text + "\n\nValidez-les d’abord, puis changez de branche.";
}

size_t CarriedAlongCount(const std::string& output) {
  size_t count = 0;
  for (std::string_view rest = output; !rest.empty();) {
    const size_t lf = rest.find('\n');
    const std::string_view line = rest.substr(0, lf);
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
    // The tab in second place tells "M\tsrc/a.cpp" from a sentence such as "Switched to branch",
    // and the size asks for at least one character of path.
    if (line.size() > 2 && line[0] >= 'A' && line[0] <= 'Z' && line[1] == '\t') ++count;
  }
  return count;
}

std::string CarriedAlongText(size_t count, const std::string& name) {
  if (count == 0) return {};
  if (count == 1) return "1 fichier modifié suit la branche « " + name + " ».";
  return std::to_string(count) + " fichiers modifiés suivent la branche « " + name + " ».";
}

std::string DeleteQuestion(const std::string& name) { return "Supprimer la branche « " + name + " » ?"; }

bool IsNotFullyMerged(const std::string& errors) { return errors.find("not fully merged") != std::string::npos; }

std::string NotMergedLine(const std::string& name) {
  return "La branche « " + name + " » n’est pas fusionnée dans la branche actuelle : elle est gardée.";
}

}  // namespace ferrovane
