// The check made before every commit: a file that git marks unmerged and that still holds the
// markers of a conflict must not be committed (staging it would mark the conflict resolved with
// the markers inside). The pure half: git's listing of unmerged entries, the markers, the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ferrovane {

// The unmerged entries of the whole repository (":/"), named from the run's folder, read from
// the index alone: no look at the working tree, no lock. Names as written; git still quotes one
// that holds a double quote, a backslash or a control character (the runner's text keeps no
// NUL, so -z is no way out).
inline constexpr char kUnmergedArgs[] = "-c core.quotePath=false ls-files -u -- :/";

// The files that kUnmergedArgs's output names, each once, in git's order, unquoted.
std::vector<std::string> UnmergedPathsFrom(std::string_view output);


// True when a line of the text begins with "<<<<<<< " or ">>>>>>> ": git's markers of a conflict
// (a line of "=======" alone is too common in sources to tell anything).
bool HoldsConflictMarkers(std::string_view bytes);

// The two letters of a porcelain status line that mean an unmerged entry: DD AU UD UA DU AA UU.
bool IsUnmergedStatus(std::string_view letters);

// A path that git gives from the run's folder (slashes), as a Windows path in that folder; the
// empty folder is the current one.
std::string PathInFolder(const std::string& folder, std::string_view gitPath);

// The refusal's text, the files one a line.
std::string UnresolvedConflictsText(const std::vector<std::string>& files);

}  // namespace ferrovane
