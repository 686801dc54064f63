/*
 * Feeds the environment, the program's path and a file test to the folder rules, and remembers the
 * outcome in one shared string when nobody named a folder.
 */
#include "git/repo_resolution_win.h"

#include "base/ascii_text.h"
#include "git/git_commands.h"
#include "git/git_runner.h"
#include "git/repo_resolution.h"
#include "platform/system_win.h"

namespace ferrovane {

namespace {

// Written at start-up, when the folder is settled, and forgotten once the user chooses one.
std::string& NobodyNamed() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string DefaultRepoFolder(const NamedFolder& named) {
  const std::optional<std::string> projectFile = platform::EnvironmentVariable("PB_TOOL_Project");
  std::string folder = DefaultRepoFolderFrom(named, projectFile, platform::ProgramPath(), platform::IsFile);
  // Takes the same inputs as the choice above, so the record agrees with it.
  if (NamesNoFolder(named, projectFile)) NobodyNamed() = folder;
  return folder;
}

// Hands out the shared string itself: a reference kept by a caller turns empty after
// ForgetFolderNobodyNamed.
const std::string& FolderNobodyNamed() { return NobodyNamed(); }

void ForgetFolderNobodyNamed() { NobodyNamed().clear(); }

GitCall TopLevelCall(const std::string& folder) { return GitCall(TopLevelCommand(), folder); }

std::string TopLevelFrom(const GitCall& finished, const std::string& folder) {
  // Only line ends are cut: "D:/repo\n" gives "D:/repo".
  return finished.ExitCode == 0 ? Trim(finished.Output, kLineEnds, TrimEnds::End) : folder;
}

}  // namespace ferrovane
