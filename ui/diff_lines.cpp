#include "ui/diff_lines.h"

namespace ferrovane {
namespace {

void AppendNumber(std::string& to, uint32_t number) {
  std::string digits = number ? std::to_string(number) : std::string();
  if (digits.size() < 6) to.append(6 - digits.size(), ' ');
  to += digits;
  to += ' ';
}

}  // namespace

std::string GutterText(uint32_t oldNumber, uint32_t newNumber) {
  std::string gutter;
  AppendNumber(gutter, oldNumber);
  AppendNumber(gutter, newNumber);
  return gutter;
}

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    size_t extra;
    uint32_t value;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      value = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      value = c & 0x07;
    } else {
      return false;
    }
    if (static_cast<size_t>(end - p) <= extra) return false;
    for (size_t i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      value = (value << 6) | (p[i] & 0x3F);
    }
    if ((extra == 2 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) ||
        (extra == 3 && (value < 0x10000 || value > 0x10FFFF)))
      return false;
    p += extra + 1;
  }
  return true;
}

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  return bytes.substr(0, 3) == "\xEF\xBB\xBF" ? bytes.substr(3) : bytes;
}

}  // namespace ferrovane
