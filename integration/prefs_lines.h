// A preference file's text as its lines, for edits that change some lines and leave every other
// byte as it was: its groups and keys found by name (without regard to ASCII case), a key line
// given another value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ferrovane {

// A line as it stands in the file: its text and its line end (empty on a last line without one).
struct PrefsLine {
  std::string body;
  std::string end;
};

std::vector<PrefsLine> SplitPrefsLines(std::string_view text);
std::string JoinPrefsLines(const std::vector<PrefsLine>& lines);

bool IsPrefsHeader(std::string_view body);

// The same key line with another value; the key and the blanks around "=" stay as written.
std::string WithPrefsValue(const std::string& body, const std::string& value);

// The lines of a group: its header, and the index after its last line (the next header's).
struct PrefsGroup {
  size_t header = 0;
  size_t last = 0;
};

// The first group of that name.
std::optional<PrefsGroup> FindPrefsGroup(const std::vector<PrefsLine>& lines, std::string_view name);

// The first line of the group whose key is that one.
std::optional<size_t> FindPrefsKey(const std::vector<PrefsLine>& lines, const PrefsGroup& group, std::string_view key);

// The value of that key line.
std::string PrefsValue(const PrefsLine& line);

}  // namespace ferrovane
