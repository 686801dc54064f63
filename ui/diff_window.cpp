#include "ui/diff_window.h"

namespace ferrovane {
namespace {

// git's quoted name ("a\tb", "\303\251"): the escapes back to their bytes.
std::string Unquoted(std::string_view quoted) {
  std::string name;
  for (size_t i = 1; i < quoted.size(); ++i) {
    const char c = quoted[i];
    if (c == '"') break;
    if (c != '\\' || i + 1 >= quoted.size()) {
      name += c;
      continue;
    }
    const char e = quoted[++i];
    if (e >= '0' && e <= '7') {
      int value = 0;
      for (int digits = 0; digits < 3 && i < quoted.size() && quoted[i] >= '0' && quoted[i] <= '7'; ++digits, ++i)
        value = value * 8 + (quoted[i] - '0');
      --i;
      name += static_cast<char>(value);
      continue;
    }
    switch (e) {
      case 'a': name += '\a'; break;
      case 'b': name += '\b'; break;
      case 'f': name += '\f'; break;
      case 'n': name += '\n'; break;
      case 'r': name += '\r'; break;
      case 't': name += '\t'; break;
      case 'v': name += '\v'; break;
      default: name += e; break;
    }
  }
  return name;
}

}  // namespace

std::string NoChangeText(const std::string& name) {
  return "Aucun changement dans « " + name + " » depuis le dernier commit.";
}

std::string PathOfStatusLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() < 4 || line[2] != ' ') return {};
  std::string_view path = line.substr(3);
  if (line[0] == 'R' || line[0] == 'C') {
    // "old -> new": the arrow after the old name, which may be quoted.
    size_t arrow = std::string_view::npos;
    if (!path.empty() && path[0] == '"') {
      size_t end = 1;
      while (end < path.size() && path[end] != '"') end += path[end] == '\\' ? 2 : 1;
      arrow = path.find(" -> ", end);
    } else {
      arrow = path.find(" -> ");
    }
    if (arrow != std::string_view::npos) path = path.substr(arrow + 4);
  }
  return !path.empty() && path[0] == '"' ? Unquoted(path) : std::string(path);
}

}  // namespace ferrovane
