/*
 * Bytes wait in line_ until their line feed comes, then join the finished lines in text_, which
 * the Take methods hand over and empty. UTF-8 is checked only there, so a character cut between
 * two Feed calls is whole again unless EndLine came between.
 */
#include "git/line_collector.h"

#include "git/git_text.h"

namespace ferrovane {
namespace {

void AppendWithoutCarriageReturns(std::string& to, std::string_view bytes) {
  for (size_t cr; (cr = bytes.find('\r')) != std::string_view::npos; bytes.remove_prefix(cr + 1))
    to.append(bytes.substr(0, cr));
  to.append(bytes);
}

}  // namespace

void LineCollector::Feed(std::string_view bytes) {
  for (;;) {
    const size_t lf = bytes.find('\n');
    if (lf == std::string_view::npos) {
      AppendWithoutCarriageReturns(line_, bytes);
      return;
    }
    if (line_.empty()) {
      // A line that lies whole in these bytes goes straight into the text.
      const size_t before = text_.size();
      AppendWithoutCarriageReturns(text_, bytes.substr(0, lf));
      // A line of carriage returns alone, such as "\r\n", adds nothing and so gets no line feed.
      if (text_.size() != before) text_ += '\n';
    } else {
      AppendWithoutCarriageReturns(line_, bytes.substr(0, lf));
      EndLine();
    }
    bytes.remove_prefix(lf + 1);
  }
}

void LineCollector::EndLine() {
  if (line_.empty()) return;
  text_ += line_;
  text_ += '\n';
  line_.clear();
}

std::string LineCollector::TakeText() {
  EndLine();
  std::string text = ReplaceInvalidUtf8(std::move(text_));
  // A moved-from string has no promised content, and the next Feed appends to it.
  text_.clear();
  return text;
}

std::string LineCollector::TakeCompleteLines() {
  std::string text = ReplaceInvalidUtf8(std::move(text_));
  text_.clear();
  return text;
}

}  // namespace ferrovane
