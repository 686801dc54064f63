/*
 * Pulls the distinct paths out of git's listing of unmerged entries, looks for conflict marks in a
 * file's bytes, and words the refusal. Nothing here runs git or reads the disk: callers bring the
 * output and the bytes, and use PathInFolder to get from a listed path to the file to read.
 */
#include "git/conflict_markers.h"
#include "git/git_text.h"

#include <algorithm>

namespace ferrovane {

std::vector<std::string> UnmergedPathsFrom(std::string_view output) {
  std::vector<std::string> paths;
  while (!output.empty()) {
    const size_t end = output.find('\n');
    std::string_view record = output.substr(0, end);
    output = end == std::string_view::npos ? std::string_view() : output.substr(end + 1);
    // "<mode> <object> <stage>\t<path>"
    const size_t tab = record.find('\t');
    if (tab == std::string_view::npos || tab + 1 == record.size()) continue;
    std::string path = UnquotedGitPath(record.substr(tab + 1));
    // A path has one entry per stage, so a file listed at stages 1, 2 and 3 is kept once.
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
  }
  return paths;
}

bool HoldsConflictMarkers(std::string_view bytes) {
  for (size_t at = 0; at < bytes.size();) {
    // substr clips at the end of the bytes, so a short last line just compares unequal.
    const std::string_view line = bytes.substr(at, 8);
    if (line == "<<<<<<< " || line == ">>>>>>> ") return true;
    const size_t lf = bytes.find('\n', at);
    if (lf == std::string_view::npos) break;
    at = lf + 1;
  }
  return false;
}

bool IsUnmergedStatus(std::string_view letters) {
  static constexpr std::string_view kUnmerged[] = {"DD", "AU", "UD", "UA", "DU", "AA", "UU"};
  return std::find(std::begin(kUnmerged), std::end(kUnmerged), letters) != std::end(kUnmerged);
}

std::string PathInFolder(const std::string& folder, std::string_view gitPath) {
  std::string path = folder;
  // An empty folder gets no separator: "src/a" becomes "src\a", not "\src\a", which would start at
  // the drive's root.
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  for (const char c : gitPath) path += c == '/' ? '\\' : c;
  return path;
}

std::string UnresolvedConflictsText(const std::vector<std::string>& files) {
  std::string text = "Des conflits ne sont pas résolus dans :\n";
  for (size_t i = 0; i < files.size(); ++i) {
    if (i > 0) text += '\n';
    text += files[i];
  }
  text += "\n\nRetirez les marques <<<<<<<, ======= et >>>>>>> de ces fichiers, enregistrez-les, puis validez de nouveau.";
  return text;
}

}  // namespace ferrovane
