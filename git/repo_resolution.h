// Which folder the git operations run in when nobody named one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ferrovane {

// Whether a path names an existing file (not a folder).
using FileTest = std::function<bool(const std::string&)>;

// The folder that a value of --repo or --project stands for: the value itself, except that a
// value of --project naming an existing file stands for that file's folder part, since the
// IDE's tools pass the active source or the project file.
std::string RepoOptionFolder(const std::string& value, bool fromProject, const FileTest& isFile);

// The folder from the parameters, else from the IDE's current project file, else the folder
// of the running program. The values of --repo and --project name the folder (through
// RepoOptionFolder); the values of --commit, --remote and --branch are passed over with their
// option; a word beginning with "-" is skipped; otherwise the first plain word is the folder.
std::string DefaultRepoFolderFrom(const std::vector<std::string>& parameters,
                                  const std::optional<std::string>& projectFile, const std::string& programPath,
                                  const FileTest& isFile);

}  // namespace ferrovane
