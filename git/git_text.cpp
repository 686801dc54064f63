#include "git/git_text.h"

#include <cstdint>
#include <cstring>

namespace ferrovane {

namespace {

bool IsPlainAscii(unsigned char b) { return b != 0 && b < 0x80; }

// The end of the run of ASCII bytes other than NUL from `from`, eight bytes at a time: git's
// text is mostly ASCII, and GCC does not vectorise a search loop.
size_t AsciiEnd(std::string_view s, size_t from) {
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  constexpr uint64_t kLowBits = 0x0101010101010101u;
  size_t i = from;
  for (uint64_t word; i + 8 <= s.size(); i += 8) {
    std::memcpy(&word, s.data() + i, 8);
    const bool hasZeroByte = ((word - kLowBits) & ~word & kHighBits) != 0;
    if ((word & kHighBits) || hasZeroByte) break;
  }
  while (i < s.size() && IsPlainAscii(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

}  // namespace

std::string ReplaceInvalidUtf8(std::string text) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  const std::string_view bytes(text);
  const size_t n = bytes.size();
  size_t i = AsciiEnd(bytes, 0);
  if (i == n) return text;  // all ASCII: nothing to check, nothing to copy
  std::string out(bytes.substr(0, i));
  out.reserve(n);
  while (i < n) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (IsPlainAscii(b)) {
      const size_t end = AsciiEnd(bytes, i);
      out.append(bytes.substr(i, end - i));
      i = end;
      continue;
    }
    // Length and the allowed range of the second byte (excludes overlongs and surrogates).
    size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    }
    if (len == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    // A maximal valid prefix of a sequence counts as one invalid unit (the WHATWG and Unicode
    // recommended practice).
    size_t k = 1;
    while (k < len && i + k < n) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      const unsigned char low = k == 1 ? lo : 0x80;
      const unsigned char high = k == 1 ? hi : 0xBF;
      if (c < low || c > high) break;
      ++k;
    }
    if (k == len) {
      out.append(bytes.substr(i, len));
    } else {
      out += kReplacement;
    }
    i += k;
  }
  return out;
}

std::string UnquotedGitPath(std::string_view name) {
  if (name.size() < 2 || name.front() != '"' || name.back() != '"') return std::string(name);
  name = name.substr(1, name.size() - 2);
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] != '\\' || i + 1 == name.size()) {
      out += name[i];
      continue;
    }
    const char c = name[++i];
    if (c >= '0' && c <= '7') {
      int value = 0;
      for (int digits = 0; digits < 3 && i < name.size() && name[i] >= '0' && name[i] <= '7'; ++digits, ++i)
        value = value * 8 + (name[i] - '0');
      --i;
      out += static_cast<char>(value);
      continue;
    }
    switch (c) {
      case 'a': out += '\a'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'v': out += '\v'; break;
      default: out += c; break;
    }
  }
  return out;
}

}  // namespace ferrovane
