#include "git/repo_resolution.h"

#include "base/ascii_text.h"
#include "base/path_parts.h"

namespace ferrovane {

std::string RepoOptionFolder(const std::string& value, bool fromProject, const FileTest& isFile) {
  return fromProject && !value.empty() && isFile(value) ? FolderPart(value) : value;
}

std::string DefaultRepoFolderFrom(const std::vector<std::string>& parameters,
                                  const std::optional<std::string>& projectFile, const std::string& programPath,
                                  const FileTest& isFile) {
  enum class Pending { None, Repo, Project, Other };
  std::string found;
  bool foundIsProject = false;
  Pending pending = Pending::None;
  for (const std::string& word : parameters) {
    if (pending == Pending::Repo || pending == Pending::Project) {
      found = word;
      foundIsProject = pending == Pending::Project;
      pending = Pending::None;
      continue;
    }
    if (pending == Pending::Other) {
      pending = Pending::None;
      continue;
    }
    const std::string name = AsciiLower(word);
    if (name == "--project") {
      pending = Pending::Project;
    } else if (name == "--repo") {
      pending = Pending::Repo;
    } else if (name == "--commit" || name == "--remote" || name == "--branch") {
      pending = Pending::Other;
    } else if (!word.empty() && word[0] == '-') {
      // another option, known or not
    } else if (found.empty()) {
      found = word;
      foundIsProject = false;
    }
  }
  if (!found.empty()) return RepoOptionFolder(found, foundIsProject, isFile);

  if (projectFile && !projectFile->empty()) {
    std::string folder = FolderPart(*projectFile);
    if (!folder.empty()) return folder;
  }
  return FolderPart(programPath);
}

}  // namespace ferrovane
