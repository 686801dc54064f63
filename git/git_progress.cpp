/*
 * Makes the texts of the progress window and lays out its controls. Feed takes a stream in chunks
 * cut anywhere, keeping the unfinished line in current_ and the latest ended one with text in
 * last_. Text prefers the first and falls back on the second.
 */
#include "git/git_progress.h"

#include "base/ascii_text.h"
#include "git/git_text.h"

namespace ferrovane {
namespace {

constexpr size_t kMostLineBytes = 512;

bool HoldsText(std::string_view line) { return !Trim(line, kSpacesAndTabs).empty(); }

std::string WithoutTrailingBlanks(std::string_view line) { return std::string(Trim(line, kSpacesAndTabs, TrimEnds::End)); }

void AppendBounded(std::string& line, std::string_view bytes) {
  // The size test also keeps the subtraction from wrapping.
  if (line.size() < kMostLineBytes) line.append(bytes.substr(0, kMostLineBytes - line.size()));
}

}  // namespace

std::string GitRunProgressText(std::string_view verb, unsigned long long seconds) {
  std::string text = "git ";
  if (!verb.empty()) text.append(verb).append(" ");
  return text + "en cours… " + std::to_string(seconds) + " s";
}

void LastLine::Feed(std::string_view bytes) {
  const size_t lastEnd = bytes.find_last_of(kLineEnds);
  if (lastEnd == std::string_view::npos) {
    AppendBounded(current_, bytes);
    return;
  }
  // The lines this ends, from the last one back to the first, which continues the current one.
  for (size_t end = lastEnd;;) {
    // At end 0, end - 1 would wrap and the search would find the last line end again, without end.
    const size_t before = end == 0 ? std::string_view::npos : bytes.find_last_of(kLineEnds, end - 1);
    const size_t start = before == std::string_view::npos ? 0 : before + 1;
    const std::string_view piece = bytes.substr(start, end - start);
    if (before == std::string_view::npos) {
      AppendBounded(current_, piece);
      // With "ab" held, "c\n \nde" skips the blank line, makes last_ "abc" and leaves "de"
      // current.
      if (HoldsText(current_)) last_ = WithoutTrailingBlanks(current_);
      break;
    }
    if (HoldsText(piece)) {
      last_ = WithoutTrailingBlanks(piece.substr(0, kMostLineBytes));
      break;
    }
    end = before;
  }
  current_.clear();
  AppendBounded(current_, bytes.substr(lastEnd + 1));
}

std::string LastLine::Text() const {
  // Repaired only here, on a copy: a character cut between two chunks is completed by the next
  // Feed.
  return ReplaceInvalidUtf8(HoldsText(current_) ? WithoutTrailingBlanks(current_) : last_);
}

using K = ControlKind;

// Label and button both end at 368, 12 short of the window's width.
const std::array<ControlSpec, 4> kProgressWindowControls = {{
    {ProgressStatusText, "ProgressStatusText", K::Label, 12, 12, 356, 20, ""},
    {ProgressBar, "ProgressBar", K::ProgressBar, 12, 38, 356, 18, ""},
    {ProgressLastLine, "ProgressLastLine", K::CutLabel, 12, 64, 356, 20, ""},
    {ProgressCancelButton, "ProgressCancelButton", K::Button, 278, 92, 90, 26, "Annuler"},
}};

}  // namespace ferrovane
