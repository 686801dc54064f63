/*
 * Turns the output of kBranchListArgs into branch names and the current branch, one piece per line
 * feed.
 */
#include "git/branch_listing.h"

#include "base/ascii_text.h"
#include "git/git_commands.h"

namespace ferrovane {

BranchListing BranchListingFrom(const std::string& output) {
  BranchListing listing;
  std::string piece;
  auto keep = [&] {
    std::string name = Trim(piece, kSpaces);
    piece.clear();
    // Quotes go before the mark, which stands inside them: "'*main'" becomes "*main", then "main".
    if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'') name = name.substr(1, name.size() - 2);
    // No branch name begins with either mark: git forbids "*" and blanks in names.
    const bool current = !name.empty() && name.front() == '*';
    if (current || (!name.empty() && name.front() == ' ')) name.erase(0, 1);
    if (name.empty()) return;
    if (current && listing.current.empty()) listing.current = name;
    listing.names.push_back(std::move(name));
  };
  for (char c : output) {
    if (c == '\n') {
      keep();
    } else {
      piece += c;
    }
  }
  // Keeps a last line that has no line feed; after a final one, the empty piece is dropped.
  keep();
  return listing;
}


}  // namespace ferrovane
