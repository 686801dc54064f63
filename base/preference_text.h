// The text of a preference file, the form both the settings file and the IDE's tools file take:
// UTF-8 after a byte-order mark, lines ended by CR, LF or both, blanks and tabs around names.
#pragma once

#include <string_view>
#include <vector>

namespace ferrovane {

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// True when the bytes begin with the UTF-8 byte-order mark; the text then follows it.
bool HasUtf8Mark(std::string_view bytes);

// The lines of the text; runs of CR and LF only separate lines, so no line is empty.
std::vector<std::string_view> PreferenceLines(std::string_view text);

// The text without the blanks and tabs at its start, at its end, or at both.
std::string_view TrimStartBlanksAndTabs(std::string_view s);
std::string_view TrimEndBlanksAndTabs(std::string_view s);
std::string_view TrimBlanksAndTabs(std::string_view s);

}  // namespace ferrovane
