#include "git/branch_listing.h"

namespace ferrovane {

std::vector<std::string> BranchNamesFrom(const std::string& output) {
  std::vector<std::string> names;
  std::string piece;
  auto keep = [&] {
    const size_t first = piece.find_first_not_of(' ');
    if (first != std::string::npos) names.push_back(piece.substr(first, piece.find_last_not_of(' ') + 1 - first));
    piece.clear();
  };
  for (char c : output) {
    if (c == '\'') continue;
    if (c == '\n') {
      keep();
    } else {
      piece += c;
    }
  }
  keep();
  return names;
}

}  // namespace ferrovane
