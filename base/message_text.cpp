#include "base/message_text.h"

#include <cstddef>

namespace ferrovane {
namespace {

constexpr size_t kMessageLimit = 65535;
constexpr size_t kMessageCut = 65534;

// UTF-16 units of the UTF-8 sequence led by this byte (continuation bytes count 0).
size_t Utf16Units(unsigned char lead) {
  if ((lead & 0xC0) == 0x80) return 0;
  return lead >= 0xF0 ? 2 : 1;
}

}  // namespace

std::string CutMessageText(std::string text) {
  size_t units = 0;
  for (unsigned char c : text) units += Utf16Units(c);
  if (units <= kMessageLimit) return text;
  units = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t next = Utf16Units(static_cast<unsigned char>(text[i]));
    if (next > 0 && units + next > kMessageCut) {
      text.resize(i);
      break;
    }
    units += next;
  }
  return text;
}

std::string CutLongLines(const std::string& text, size_t limit) {
  if (limit == 0) limit = 1;
  std::string cut;
  cut.reserve(text.size());
  size_t characters = 0;
  bool cutHere = false;  // the line's limit is reached: the rest of it is left out
  for (const char c : text) {
    if (c == '\n') {
      characters = 0;
      cutHere = false;
      cut += c;
      continue;
    }
    const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (starts && !cutHere && characters == limit) {
      cut += "…";
      cutHere = true;
    }
    if (cutHere) continue;
    if (starts) ++characters;
    cut += c;
  }
  return cut;
}

std::string KeepFirstLines(std::string text, size_t limit) {
  if (limit == 0) limit = 1;
  size_t end = 0;
  for (size_t lines = 0; lines < limit; ++lines) {
    end = text.find('\n', end);
    if (end == std::string::npos) return CutLongLines(text);
    ++end;
  }
  size_t more = 1;
  for (size_t at = text.find('\n', end); at != std::string::npos; at = text.find('\n', at + 1)) ++more;
  // The line feed that ended the last line kept now leads the count.
  text.resize(end);
  return CutLongLines(text) + "… (" + std::to_string(more) + (more == 1 ? " ligne de plus)" : " lignes de plus)");
}

}  // namespace ferrovane
