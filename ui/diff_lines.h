// How the diff view writes a shown line: the gutter with the old and the new number, then the
// line's text made ready to draw (tabs at 4 columns, no line end, cut when far too long).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ferrovane {

// Lines longer than this many characters are cut there, with "…".
inline constexpr size_t kLongestShownLine = 10000;
inline constexpr size_t kTabColumns = 4;

// The gutter: each number right-aligned in 6 columns (blank when 0), a blank after each.
std::string GutterText(uint32_t oldNumber, uint32_t newNumber);
inline constexpr size_t kGutterColumns = 14;

// The bytes without a leading UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view bytes);

// The decoded text of a line as it is drawn: a carriage return at its end dropped, each tab
// replaced by the blanks up to the next multiple of 4 columns, a NUL shown as "␀", and cut
// after kLongestShownLine characters with "…". One column per code unit.
template <class Char>
std::basic_string<Char> ShownText(std::basic_string_view<Char> text) {
  if (!text.empty() && text.back() == Char('\r')) text.remove_suffix(1);
  std::basic_string<Char> shown;
  shown.reserve(text.size() < kLongestShownLine ? text.size() : kLongestShownLine + 1);
  size_t used = 0;
  for (; used < text.size() && shown.size() < kLongestShownLine; ++used) {
    const Char c = text[used];
    if (c == Char('\t')) {
      shown.append(kTabColumns - shown.size() % kTabColumns, Char(' '));
    } else {
      shown.push_back(c == Char(0) ? static_cast<Char>(0x2400) : c);
    }
  }
  if (used < text.size() || shown.size() > kLongestShownLine) {
    shown.resize(kLongestShownLine);
    shown.push_back(static_cast<Char>(0x2026));
  }
  return shown;
}

}  // namespace ferrovane
