// Choosing the repository folder, with the program's own environment.
#pragma once

#include <string>

#include "git/git_runner.h"
#include "git/repo_resolution.h"

namespace ferrovane {

// The folder the command line names, else the IDE's current project's folder (PB_TOOL_Project),
// else the running program's folder.
std::string DefaultRepoFolder(const NamedFolder& named);

// The top level of the repository that holds the folder, as git writes it; the folder itself
// when git cannot tell. `stopped`, when given, tells whether the user stopped git.
std::string RepoTopLevel(const std::string& folder, bool* stopped = nullptr);
// RepoTopLevel in two halves, for a caller that runs git itself: the call, and its answer.
GitCall TopLevelCall(const std::string& folder);
std::string TopLevelFrom(const GitCall& finished, const std::string& folder);

// RepoTopLevel started now and answered later, so that the program goes on while git looks.
class StartedTopLevel {
 public:
  explicit StartedTopLevel(const std::string& folder);
  // A lookup nobody waited for is given up: git is ended with its run, and nothing is shown.
  ~StartedTopLevel();
  StartedTopLevel(const StartedTopLevel&) = delete;
  StartedTopLevel& operator=(const StartedTopLevel&) = delete;

  // Waits for git: RepoTopLevel's answer for the folder.
  std::string Finish();
  // After Finish: the user stopped git.
  bool Stopped() const { return call_.Cancelled; }

 private:
  std::string folder_;
  GitCall call_;
  StartedGit run_;
};

}  // namespace ferrovane
