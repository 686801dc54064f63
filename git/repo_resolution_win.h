// Choosing the repository folder, with the program's own environment.
#pragma once

#include <string>

#include "git/git_runner.h"
#include "git/repo_resolution.h"

namespace ferrovane {

// The folder the command line names, else the IDE's current project's folder (PB_TOOL_Project),
// else the running program's folder.
std::string DefaultRepoFolder(const NamedFolder& named);
// The running program's folder when DefaultRepoFolder fell back to it, else empty. Nobody named
// it, and anyone may have put a repository there: trust is never offered for it (RetryTrusted).
// A folder that the user chooses in the window is named, even that one (ForgetFolderNobodyNamed).
const std::string& FolderNobodyNamed();
void ForgetFolderNobodyNamed();

// The lookup of the top level of the repository that holds the folder, for a caller that runs
// git itself: the call, and its answer (as git writes it; the folder itself when git cannot tell).
GitCall TopLevelCall(const std::string& folder);
std::string TopLevelFrom(const GitCall& finished, const std::string& folder);

}  // namespace ferrovane
