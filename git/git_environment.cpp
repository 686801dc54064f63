#include "git/git_environment.h"

#include <algorithm>
#include <string_view>

#include "base/ascii_text.h"

namespace ferrovane {
namespace {

// The name of an entry: up to its first "=" after the first character (a drive's entry, "=C:=C:\x",
// has a name that begins with "=").
std::string_view NameOf(std::string_view entry) {
  const size_t equals = entry.find('=', 1);
  return entry.substr(0, equals == std::string_view::npos ? entry.size() : equals);
}

// Windows compares names as their upper-case forms ("_" sorts after the letters).
std::string SortKey(std::string_view entry) {
  std::string key(NameOf(entry));
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

void Set(std::vector<std::string>& entries, const std::string& name, const std::string& value) {
  std::erase_if(entries, [&](const std::string& entry) { return SameAsciiName(NameOf(entry), name); });
  entries.push_back(name + "=" + value);
}

}  // namespace

std::vector<std::string> GitEnvironment(std::vector<std::string> inherited) {
  Set(inherited, kNoTerminalPromptName, kNoTerminalPromptValue);
  std::stable_sort(inherited.begin(), inherited.end(), [](const std::string& a, const std::string& b) {
    return SortKey(a) < SortKey(b);
  });
  return inherited;
}

}  // namespace ferrovane
