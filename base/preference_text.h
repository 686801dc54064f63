// The text of a preference file, the form the settings file and the IDE's files take: its
// bytes as the user's editor saved them, lines ended by CR, LF or both, blanks and tabs around
// names.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ferrovane {

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// True when the bytes begin with the UTF-8 byte-order mark; the text then follows it.
bool HasUtf8Mark(std::string_view bytes);

// How a file's bytes hold its text: a byte-order mark tells (UTF-8, UTF-16 little or big
// endian, what Notepad calls "Unicode"); without one, bytes that are valid UTF-8 are UTF-8 (what
// most editors save today; ASCII reads the same either way), any others are in the ANSI code
// page (a Windows-1252 text with accents is practically never valid UTF-8).
enum class TextEncoding { Utf8WithMark, Utf16LittleEndian, Utf16BigEndian, Utf8, Ansi };
TextEncoding DetectTextEncoding(std::string_view bytes);

// Well-formed UTF-8: no overlong form, no surrogate, nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// UTF-16 bytes, without their mark, as UTF-8; a lone surrogate or an odd last byte becomes
// U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

// The text of the bytes as UTF-8, without any mark; `ansiToUtf8` reads the ANSI code page.
using AnsiDecoder = std::function<std::string(const std::string&)>;
std::string DecodeTextBytes(const std::string& bytes, const AnsiDecoder& ansiToUtf8);

// The text written back in the encoding it was read in (DetectTextEncoding): the mark again for
// a marked one; `utf8ToAnsi` gives nothing for a text the ANSI code page cannot hold, and the
// result is nothing then.
using AnsiEncoder = std::function<std::optional<std::string>(const std::string&)>;
std::optional<std::string> EncodeText(const std::string& utf8, TextEncoding encoding, const AnsiEncoder& utf8ToAnsi);

// The lines of the text; runs of CR and LF only separate lines, so no line is empty.
std::vector<std::string_view> PreferenceLines(std::string_view text);

// What one line of a preference file is, the one rule for every reader and editor of them:
// blanks and tabs before it are ignored; "[" begins a group header, whose name runs up to the
// next "]" (to the end of the line when there is none); ";" begins a comment; a line with a
// name before its first "=" is a key, whose value is everything after that "=", both without
// the blanks and tabs at their ends; anything else (blank lines, comments, stray text) is other.
struct PreferenceLine {
  enum class Kind { Header, Key, Other } kind = Kind::Other;
  std::string_view name;   // the group's or the key's
  std::string_view value;  // a key's
};
PreferenceLine ClassifyPreferenceLine(std::string_view line);

// One "Key = Value" line, without the blanks around the key, the "=" and the value.
struct PreferenceKey {
  std::string name;
  std::string value;
  friend bool operator==(const PreferenceKey&, const PreferenceKey&) = default;
};

struct PreferenceGroup {
  std::string name;  // between "[" and "]", as written
  std::vector<PreferenceKey> keys;
};

// The groups of a preference file's text (UTF-8, without its byte-order mark), in file order,
// each with its keys (ClassifyPreferenceLine); keys before the first group belong to none and
// are dropped.
std::vector<PreferenceGroup> ReadPreferenceGroups(std::string_view text);

// The first group of that name, the first key of that name: names compare without regard to
// ASCII case. Null when there is none.
const PreferenceGroup* FindPreferenceGroup(const std::vector<PreferenceGroup>& groups, std::string_view name);
const PreferenceKey* FindPreferenceKey(const std::vector<PreferenceKey>& keys, std::string_view name);

// A number value as the IDE's own reader takes it: an optional sign, then digits up to the first
// other character; none at all counts as 0. Large values stop growing, since no file holds that
// many groups or items.
long long PreferenceNumber(std::string_view value);

}  // namespace ferrovane
