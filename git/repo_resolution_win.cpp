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

StartedTopLevel::StartedTopLevel(const std::string& folder)
    : folder_(folder), call_(TopLevelCall(folder)), run_(call_) {}

StartedTopLevel::~StartedTopLevel() = default;

std::string StartedTopLevel::Finish() {
  FinishGitRuns({&run_});
  return TopLevelFrom(call_, folder_);
}

std::string RepoTopLevel(const std::string& folder, bool* stopped) {
  GitCall call = TopLevelCall(folder);
  RunGit(call);
  if (stopped) *stopped = call.Cancelled;
  return TopLevelFrom(call, folder);
}

}  // namespace ferrovane
