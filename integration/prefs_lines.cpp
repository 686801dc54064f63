/*
 * Cuts a preference text into lines that keep their own line ends, so that joining them gives the
 * same bytes back. Groups and keys are found by classifying line bodies, and are returned as
 * indexes into the vector. Inserting or erasing lines therefore makes indexes found earlier stale.
 */
#include "integration/prefs_lines.h"

#include "base/ascii_text.h"
#include "base/preference_text.h"

namespace ferrovane {

std::vector<PrefsLine> SplitPrefsLines(std::string_view text) {
  std::vector<PrefsLine> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      lines.push_back({std::string(text.substr(at)), ""});
      break;
    }
    // In "a\r\nb" the end found at 1 is two characters long and the next line starts at 3; a lone
    // "\r" or "\n" counts as one.
    const size_t endLength = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    lines.push_back({std::string(text.substr(at, end - at)), std::string(text.substr(end, endLength))});
    at = end + endLength;
  }
  return lines;
}

std::string JoinPrefsLines(const std::vector<PrefsLine>& lines) {
  std::string text;
  for (const PrefsLine& line : lines) text += line.body + line.end;
  return text;
}

bool IsPrefsHeader(std::string_view body) {
  return ClassifyPreferenceLine(body).kind == PreferenceLine::Kind::Header;
}

std::string WithPrefsValue(const std::string& body, const std::string& value) {
  // Needs a line with "=". For "Key = old" the value starts at 6, after the blank, so "Key = " is
  // kept.
  size_t at = body.find('=') + 1;
  while (at < body.size() && (body[at] == ' ' || body[at] == '\t')) ++at;
  return body.substr(0, at) + value;
}

std::optional<PrefsGroup> FindPrefsGroup(const std::vector<PrefsLine>& lines, std::string_view name) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const PreferenceLine line = ClassifyPreferenceLine(lines[i].body);
    if (line.kind != PreferenceLine::Kind::Header || !SameAsciiName(line.name, name)) continue;
    // With headers at 2 and 5 the group is {2, 5}; the last group ends at lines.size().
    size_t last = i + 1;
    while (last < lines.size() && !IsPrefsHeader(lines[last].body)) ++last;
    return PrefsGroup{i, last};
  }
  return std::nullopt;
}

std::optional<size_t> FindPrefsKey(const std::vector<PrefsLine>& lines, const PrefsGroup& group, std::string_view key) {
  for (size_t i = group.header + 1; i < group.last; ++i) {
    const PreferenceLine line = ClassifyPreferenceLine(lines[i].body);
    if (line.kind == PreferenceLine::Kind::Key && SameAsciiName(line.name, key)) return i;
  }
  return std::nullopt;
}

std::string PrefsValue(const PrefsLine& line) { return std::string(ClassifyPreferenceLine(line.body).value); }

}  // namespace ferrovane
