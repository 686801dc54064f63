#include "git/git_environment.h"

namespace ferrovane {
namespace {

std::string UpperName(const std::string& entry) {
  const size_t eq = entry.find('=', entry.empty() || entry[0] != '=' ? 0 : 1);
  std::string name = entry.substr(0, eq);
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

}  // namespace

std::vector<std::string> WithEnvironmentVariable(std::vector<std::string> entries, const std::string& name,
                                                 const std::string& value) {
  const std::string wanted = UpperName(name);
  const std::string entry = name + "=" + value;
  for (auto& e : entries) {
    if (!e.empty() && e[0] != '=' && UpperName(e) == wanted) {
      e = entry;
      return entries;
    }
  }
  auto at = entries.begin();
  while (at != entries.end() && (at->empty() || (*at)[0] == '=' || UpperName(*at) < wanted)) ++at;
  entries.insert(at, entry);
  return entries;
}

}  // namespace ferrovane
