/*
 * Turns the text of git's branch listing into names, one piece per line feed.
 */
#include "git/branch_listing.h"

#include "git/git_commands.h"

namespace ferrovane {

std::vector<std::string> BranchNamesFrom(const std::string& output) {
  std::vector<std::string> names;
  std::string piece;
  auto keep = [&] {
    std::string name = TrimBlanks(piece);
    // The size test keeps a lone quote from counting as both ends, which would make the length
    // wrap.
    if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'') name = name.substr(1, name.size() - 2);
    if (!name.empty()) names.push_back(std::move(name));
    piece.clear();
  };
  for (char c : output) {
    if (c == '\n') {
      keep();
    } else {
      piece += c;
    }
  }
  // The last piece may have no line feed after it.
  keep();
  return names;
}

}  // namespace ferrovane
