// ASCII text: the names of options, settings groups and keys, and git's version words are
// ASCII, compared without regard to case whatever the system's language.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace ferrovane {

// Lower-cases the ASCII letters; every other byte stays as it is.
std::string AsciiLower(std::string text);

// The two names are equal once their ASCII letters are lower-cased.
bool SameAsciiName(std::string_view a, std::string_view b);

// The sets of characters a trim takes away: what counts as blank differs from text to text (a
// name typed in a field, a line of git's output, a message), so each caller names its own.
inline constexpr std::string_view kSpaces = " ";
inline constexpr std::string_view kSpacesAndTabs = " \t";
inline constexpr std::string_view kLineEnds = "\r\n";
inline constexpr std::string_view kSpacesAndLineEnds = " \r\n";
inline constexpr std::string_view kSpacesTabsAndLineEnds = " \t\r\n";

enum class TrimEnds { Start, End, Both };

// The one trimming rule: the text without the characters of `characters` at the ends named,
// everything between them as it was. A text made only of those characters (or empty) trims to
// nothing, which is how "blank" is decided. A std::string gives a std::string, a
// std::string_view a view into the same text.
template <class Text>
  requires std::same_as<Text, std::string> || std::same_as<Text, std::string_view>
Text Trim(Text text, std::string_view characters, TrimEnds ends = TrimEnds::Both) {
  const size_t first = ends == TrimEnds::End ? 0 : text.find_first_not_of(characters);
  if (first == Text::npos) return Text();
  const size_t end = ends == TrimEnds::Start ? text.size() : text.find_last_not_of(characters) + 1;
  if (end == text.size()) return first == 0 ? text : Text(text.substr(first));
  return Text(text.substr(first, end - first));
}

}  // namespace ferrovane
