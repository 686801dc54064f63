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

}  // namespace ferrovane
