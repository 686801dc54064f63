#include "git/line_collector.h"

#include <cstdint>
#include <cstring>

#include "git/git_text.h"

namespace ferrovane {
namespace {

void AppendWithoutCarriageReturns(std::string& to, std::string_view bytes) {
  for (size_t cr; (cr = bytes.find('\r')) != std::string_view::npos; bytes.remove_prefix(cr + 1))
    to.append(bytes.substr(0, cr));
  to.append(bytes);
}

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// Eight bytes at a time: GCC does not vectorise a search loop, and this one covers all the text.
size_t AsciiEnd(std::string_view s, size_t from) {
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  size_t i = from;
  for (uint64_t word; i + 8 <= s.size(); i += 8) {
    std::memcpy(&word, s.data() + i, 8);
    if (word & kHighBits) break;
  }
  while (i < s.size() && IsAscii(s[i])) ++i;
  return i;
}

size_t NonAsciiEnd(std::string_view s, size_t from) {
  while (from < s.size() && !IsAscii(s[from])) ++from;
  return from;
}

// ReplaceInvalidUtf8 goes byte by byte; git's text is mostly ASCII, which needs no check. No
// UTF-8 sequence extends over an ASCII byte, so checking only the runs of other bytes, one by
// one, changes nothing in the result.
std::string ValidUtf8(std::string text) {
  const std::string_view all(text);
  size_t from = AsciiEnd(all, 0);
  if (from == all.size()) return text;
  std::string out(all.substr(0, from));
  out.reserve(all.size());
  while (from < all.size()) {
    const size_t ascii = NonAsciiEnd(all, from);
    out += ReplaceInvalidUtf8(all.substr(from, ascii - from));
    from = AsciiEnd(all, ascii);
    out.append(all.substr(ascii, from - ascii));
  }
  return out;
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
  std::string text = ValidUtf8(std::move(text_));
  text_.clear();
  return text;
}

}  // namespace ferrovane
