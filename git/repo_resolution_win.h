// Choosing the repository folder, with the program's own command line and environment.
#pragma once

#include <string>

#include "git/git_runner.h"

namespace ferrovane {

// The folder named on the command line, else the IDE's current project's folder
// (PB_TOOL_Project), else the running program's folder.
std::string DefaultRepoFolder();

// The top level of the repository that holds the folder, as git writes it; the folder itself
// when git cannot tell.
std::string RepoTopLevel(const std::string& folder);
// RepoTopLevel in two halves, for a caller that runs git itself: the call, and its answer.
GitCall TopLevelCall(const std::string& folder);
std::string TopLevelFrom(const GitCall& finished, const std::string& folder);

}  // namespace ferrovane
