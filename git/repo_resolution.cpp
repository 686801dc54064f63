/*
 * Falls from the command line's word to the IDE's project file, then to the program's path.
 */
#include "git/repo_resolution.h"

#include "base/path_parts.h"

namespace ferrovane {

std::string RepoOptionFolder(const std::string& value, bool fromProject, const FileTest& isFile) {
  return fromProject && !value.empty() && isFile(value) ? FolderPart(value) : value;
}

std::string DefaultRepoFolderFrom(const NamedFolder& named, const std::optional<std::string>& projectFile,
                                  const std::string& programPath, const FileTest& isFile) {
  if (!named.word.empty()) return RepoOptionFolder(named.word, named.fromProject, isFile);
  // The word is empty here, so a false NamesNoFolder means the project file is set and may be
  // dereferenced.
  if (!NamesNoFolder(named, projectFile)) return FolderPart(*projectFile);
  return FolderPart(programPath);
}

bool NamesNoFolder(const NamedFolder& named, const std::optional<std::string>& projectFile) {
  // A project path without a folder part counts as none.
  return named.word.empty() && (!projectFile || FolderPart(*projectFile).empty());
}

}  // namespace ferrovane
