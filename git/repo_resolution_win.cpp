/*
 * Supplies the folder rule with this process's environment and path, and splits the top-level
 * lookup in two: the caller runs what TopLevelCall builds, then passes it finished to
 * TopLevelFrom.
 */
#include "git/repo_resolution_win.h"

#include "git/git_commands.h"
#include "git/git_runner.h"
#include "git/git_text.h"
#include "git/repo_resolution.h"
#include "platform/system_win.h"

namespace ferrovane {

std::string DefaultRepoFolder(const NamedFolder& named) {
  return DefaultRepoFolderFrom(named, platform::EnvironmentVariable("PB_TOOL_Project"), platform::ProgramPath(),
                               platform::IsFile);
}

GitCall TopLevelCall(const std::string& folder) { return GitCall(TopLevelCommand(), folder); }

std::string TopLevelFrom(const GitCall& finished, const std::string& folder) {
  return finished.ExitCode == 0 ? TrimLineEnds(finished.Output) : folder;
}

}  // namespace ferrovane
