#include "git/repo_resolution_win.h"

#include "app/command_line.h"
#include "git/git_commands.h"
#include "git/git_runner.h"
#include "git/git_text.h"
#include "git/repo_resolution.h"
#include "platform/system_win.h"

namespace ferrovane {

std::string DefaultRepoFolder() {
  return DefaultRepoFolderFrom(ProgramParameters(platform::CommandLine()),
                               platform::EnvironmentVariable("PB_TOOL_Project"), platform::ProgramPath(),
                               platform::IsFile);
}

std::string RepoTopLevel(const std::string& folder) {
  GitCall call;
  call.Args = kTopLevelArgs;
  call.WorkDir = folder;
  if (RunGit(call) != 0) return folder;
  return TrimLineEnds(call.Output);
}

}  // namespace ferrovane
