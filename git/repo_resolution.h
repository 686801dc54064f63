// Which folder the git operations run in when nobody named one.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ferrovane {

// The text up to and including the last backslash or slash; empty when there is none. A double
// quote at the very start is skipped, and the search stops at a vertical bar.
std::string FolderPart(const std::string& path);

// The text after the last backslash or slash.
std::string FileNamePart(const std::string& path);

// The folder from the parameters, else from the IDE's current project file, else the folder
// of the running program. The values of --repo and --project name the folder; the values of
// --commit, --remote and --branch are passed over with their option; a word beginning with "-"
// is skipped; otherwise the first plain word is the folder.
std::string DefaultRepoFolderFrom(const std::vector<std::string>& parameters,
                                  const std::optional<std::string>& projectFile, const std::string& programPath);

}  // namespace ferrovane
