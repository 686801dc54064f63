/*
 * Converts stored text between its encodings and UTF-8, and reads UTF-8 text as named groups of
 * keys. DecodeTextBytes lets DetectTextEncoding choose the conversion, and EncodeText goes the
 * other way for an encoding its caller names; the ANSI conversions are functions handed in.
 * ReadPreferenceGroups cuts the text with PreferenceLines and sorts each line with
 * ClassifyPreferenceLine. Both of these return views into the caller's text, which must outlive
 * them, whereas the groups hold copies.
 */
#include "base/preference_text.h"

#include "base/ascii_text.h"

namespace ferrovane {
namespace {

constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr unsigned kReplacement = 0xFFFD;

// Shifts bind tighter than & and |, so each byte takes its own six bits: 0x20AC becomes E2 82 AC.
// Surrogates are not refused here, so callers must replace them first.
void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

bool HasUtf8Mark(std::string_view bytes) { return bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark; }

// The marks are tested first because FF and FE never occur in valid UTF-8: marked UTF-16 would
// otherwise pass for ANSI. Empty or pure ASCII text counts as Utf8.
TextEncoding DetectTextEncoding(std::string_view bytes) {
  if (HasUtf8Mark(bytes)) return TextEncoding::Utf8WithMark;
  if (bytes.substr(0, 2) == kUtf16LittleEndianMark) return TextEncoding::Utf16LittleEndian;
  if (bytes.substr(0, 2) == kUtf16BigEndianMark) return TextEncoding::Utf16BigEndian;
  return IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    unsigned code = 0;
    // The smallest code that needs this length. It refuses overlong forms: C0 AF decodes to 0x2F,
    // below 0x80.
    unsigned least = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, least = 0x10000;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is invalid; checking here keeps the loop below
    // inside the bytes.
    if (bytes.size() - i < length) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Expects the bytes after the mark. Damaged input never fails: what cannot be decoded becomes
// U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  const size_t units = bytes.size() / 2;
  for (size_t u = 0; u < units; ++u) {
    const unsigned first = unit(2 * u);
    if (first >= 0xD800 && first <= 0xDBFF && u + 1 < units) {
      const unsigned second = unit(2 * (u + 1));
      if (second >= 0xDC00 && second <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(out, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
        ++u;
        continue;
      }
    }
    // A surrogate without its partner is replaced alone; the unit after it is still read in its
    // own turn.
    AppendUtf8(out, first >= 0xD800 && first <= 0xDFFF ? kReplacement : first);
  }
  // An odd byte at the end is half a unit.
  if (bytes.size() % 2) AppendUtf8(out, kReplacement);
  return out;
}

namespace {

// UTF-8 that DetectTextEncoding found valid, as UTF-16 bytes.
std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian) {
  std::string out;
  auto put = [&](unsigned unit) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  };
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask drops the length bits of the lead byte: 0x1F, 0x0F and 0x07 for lengths 2, 3 and 4.
    unsigned code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length && i + k < utf8.size(); ++k) code = code << 6 | (utf8[i + k] & 0x3F);
    i += length;
    if (code >= 0x10000) {
      // The reverse of the pairing in Utf16ToUtf8: 0x1F600 leaves 0xF600, hence D83D then DE00.
      put(0xD800 + ((code - 0x10000) >> 10));
      put(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      put(code);
    }
  }
  return out;
}

}  // namespace

// Puts back the mark that DecodeTextBytes removes. Only the ANSI result depends on the caller's
// function.
std::optional<std::string> EncodeText(const std::string& utf8, TextEncoding encoding, const AnsiEncoder& utf8ToAnsi) {
  switch (encoding) {
    case TextEncoding::Utf8WithMark:
      return std::string(kUtf8Mark) + utf8;
    case TextEncoding::Utf16LittleEndian:
      return "\xFF\xFE" + Utf8ToUtf16(utf8, false);
    case TextEncoding::Utf16BigEndian:
      return "\xFE\xFF" + Utf8ToUtf16(utf8, true);
    case TextEncoding::Utf8:
      return utf8;
    case TextEncoding::Ansi:
      break;
  }
  return utf8ToAnsi(utf8);
}

std::string DecodeTextBytes(const std::string& bytes, const AnsiDecoder& ansiToUtf8) {
  switch (DetectTextEncoding(bytes)) {
    case TextEncoding::Utf8WithMark:
      return bytes.substr(kUtf8Mark.size());
    case TextEncoding::Utf16LittleEndian:
      return Utf16ToUtf8(std::string_view(bytes).substr(2), false);
    case TextEncoding::Utf16BigEndian:
      return Utf16ToUtf8(std::string_view(bytes).substr(2), true);
    case TextEncoding::Utf8:
      return bytes;
    case TextEncoding::Ansi:
      break;
  }
  return ansiToUtf8(bytes);
}

// Any run of CR and LF separates lines, so CRLF counts once and empty lines vanish: "a\r\n\r\nb"
// gives two lines.
std::vector<std::string_view> PreferenceLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    if (i > start) lines.push_back(text.substr(start, i - start));
  }
  return lines;
}

// Blank lines, comments and lines with no "=" or no name before it come back as a default
// PreferenceLine. A semicolon starts a comment only at the front of a line; within a value it is
// kept.
PreferenceLine ClassifyPreferenceLine(std::string_view line) {
  line = Trim(line, kSpacesAndTabs, TrimEnds::Start);
  PreferenceLine classified;
  if (line.empty() || line.front() == ';') return classified;
  if (line.front() == '[') {
    const std::string_view rest = line.substr(1);
    classified.kind = PreferenceLine::Kind::Header;
    // Without a "]" the find gives npos and the whole rest is the name; text after a "]" is
    // ignored.
    classified.name = rest.substr(0, rest.find(']'));
    return classified;
  }
  // The first "=" divides, so "a = b=c" has the name "a" and the value "b=c". An empty value is
  // still a key.
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return classified;
  const std::string_view name = Trim(line.substr(0, eq), kSpacesAndTabs, TrimEnds::End);
  if (name.empty()) return classified;
  classified.kind = PreferenceLine::Kind::Key;
  classified.name = name;
  classified.value = Trim(line.substr(eq + 1), kSpacesAndTabs);
  return classified;
}

// Keys before the first header are dropped. Repeated groups and keys stay separate entries, in the
// order of the text.
std::vector<PreferenceGroup> ReadPreferenceGroups(std::string_view text) {
  std::vector<PreferenceGroup> groups;
  for (const std::string_view line : PreferenceLines(text)) {
    const PreferenceLine classified = ClassifyPreferenceLine(line);
    if (classified.kind == PreferenceLine::Kind::Header) {
      groups.push_back({std::string(classified.name), {}});
    } else if (classified.kind == PreferenceLine::Kind::Key && !groups.empty()) {
      groups.back().keys.push_back({std::string(classified.name), std::string(classified.value)});
    }
  }
  return groups;
}

// The first match wins among duplicates. The pointer leads into the caller's vector and lasts only
// while that is unchanged; null means no such group.
const PreferenceGroup* FindPreferenceGroup(const std::vector<PreferenceGroup>& groups, std::string_view name) {
  for (const PreferenceGroup& g : groups) {
    if (SameAsciiName(g.name, name)) return &g;
  }
  return nullptr;
}

const PreferenceKey* FindPreferenceKey(const std::vector<PreferenceKey>& keys, std::string_view name) {
  for (const PreferenceKey& k : keys) {
    if (SameAsciiName(k.name, name)) return &k;
  }
  return nullptr;
}

// Reads an optional sign and the digits up to the first other character: "12px" gives 12, and a
// text without leading digits gives 0.
long long PreferenceNumber(std::string_view value) {
  bool negative = false;
  if (!value.empty() && (value.front() == '-' || value.front() == '+')) {
    negative = value.front() == '-';
    value.remove_prefix(1);
  }
  long long n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') break;
    // Digits past this bound are skipped, not added, so the result has at most 13 digits and
    // cannot overflow: "12345678901234" gives 1234567890123.
    if (n < 1000000000000LL) n = n * 10 + (c - '0');
  }
  return negative ? -n : n;
}

}  // namespace ferrovane
