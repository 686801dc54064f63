// Which folder the git operations run in when nobody named one.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ferrovane {

// Whether a path names an existing file (not a folder).
using FileTest = std::function<bool(const std::string&)>;

// The folder that a value of --repo or --project stands for: the value itself, except that a
// value of --project naming an existing file stands for that file's folder part, since the
// IDE's tools pass the active source or the project file.
std::string RepoOptionFolder(const std::string& value, bool fromProject, const FileTest& isFile);

// The word of the command line that names the repository folder, as the parse of the
// parameters records it: the value of the last --repo or --project, or the first plain word (one
// that neither begins with "-" nor is the value of --commit, --remote or --branch). Empty when
// the words name none.
struct NamedFolder {
  std::string word;
  bool fromProject = false;  // the word is the value of --project
};

// The folder the words name (through RepoOptionFolder), else the IDE's current project file's
// folder, else the folder of the running program.
std::string DefaultRepoFolderFrom(const NamedFolder& named, const std::optional<std::string>& projectFile,
                                  const std::string& programPath, const FileTest& isFile);
// True when DefaultRepoFolderFrom falls back to the running program's folder: neither the words
// nor the IDE name one.
bool NamesNoFolder(const NamedFolder& named, const std::optional<std::string>& projectFile);

}  // namespace ferrovane
