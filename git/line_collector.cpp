#include "git/line_collector.h"

#include "git/git_text.h"

namespace ferrovane {

void LineCollector::Feed(std::string_view bytes) {
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t lf = bytes.find('\n', start);
    const size_t end = lf == std::string_view::npos ? bytes.size() : lf;
    for (size_t i = start; i < end; ++i) {
      if (bytes[i] != '\r') line_ += bytes[i];
    }
    if (lf == std::string_view::npos) break;
    EndLine();
    start = lf + 1;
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
  std::string text = ReplaceInvalidUtf8(text_);
  text_.clear();
  return text;
}

}  // namespace ferrovane
