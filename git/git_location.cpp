/*
 * Builds an ordered list of full git.exe paths from the install records, then picks the first one
 * that the caller's file test accepts.
 */
#include "git/git_location.h"

namespace ferrovane {
namespace {

// Either slash counts. "C:git" and "\tools" fail, as both depend on a current folder or drive.
bool IsFullPath(const std::string& path) {
  const bool drive = path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                     path[1] == ':' && (path[2] == '\\' || path[2] == '/');
  const bool share = path.size() >= 3 && (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/');
  return drive || share;
}

void AddUnder(std::vector<std::string>& candidates, const std::optional<std::string>& folder, const char* rest) {
  if (!folder || !IsFullPath(*folder)) return;
  // "D:\Git\" and "D:\Git" both give "D:\Git\cmd\git.exe"; "D:\" shrinks to "D:", which the
  // leading backslash of the rest completes.
  std::string path = *folder;
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  candidates.push_back(path + rest);
}

}  // namespace

std::vector<std::string> GitExeCandidates(const GitInstallRecords& records) {
  std::vector<std::string> candidates{kUsualGitExePath};
  AddUnder(candidates, records.machine64, "\\cmd\\git.exe");
  AddUnder(candidates, records.machine32, "\\cmd\\git.exe");
  AddUnder(candidates, records.user, "\\cmd\\git.exe");
  AddUnder(candidates, records.localAppData, "\\Programs\\Git\\cmd\\git.exe");
  return candidates;
}

std::string ChooseGitExe(const std::vector<std::string>& candidates, const std::function<bool(const std::string&)>& isFile) {
  for (const std::string& candidate : candidates) {
    if (isFile(candidate)) return candidate;
  }
  // This path has failed the test or the list was empty, so a result is no proof that git exists.
  return kUsualGitExePath;
}

}  // namespace ferrovane
