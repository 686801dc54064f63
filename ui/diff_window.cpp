/*
 * Words the no-change message and takes the file's path out of one status line.
 */
#include "ui/diff_window.h"

#include "git/git_text.h"

namespace ferrovane {
std::string NoChangeText(const std::string& name) {
  return "Aucun changement dans « " + name + " » depuis le dernier commit.";
}

std::string PathOfStatusLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // The shortest line that passes has two status letters, a blank and one character.
  if (line.size() < 4 || line[2] != ' ') return {};
  std::string_view path = line.substr(3);
  if (line[0] == 'R' || line[0] == 'C') {
    // "old -> new": the arrow after the old name, which may be quoted.
    size_t arrow = std::string_view::npos;
    if (!path.empty() && path[0] == '"') {
      // Skips the quoted old name, escaped pairs included, so that an arrow inside it isn't taken:
      // "a -> b" -> c gives c.
      size_t end = 1;
      while (end < path.size() && path[end] != '"') end += path[end] == '\\' ? 2 : 1;
      arrow = path.find(" -> ", end);
    } else {
      arrow = path.find(" -> ");
    }
    if (arrow != std::string_view::npos) path = path.substr(arrow + 4);
  }
  return UnquotedGitPath(path);
}

}  // namespace ferrovane
