// Running git: every git run of the program goes through RunGit.
#pragma once

#include <cstdint>
#include <string>

namespace ferrovane {

inline constexpr char kGitExePath[] = "C:\\Program Files\\Git\\cmd\\git.exe";
inline constexpr char kGitLaunchFailure[] = "Impossible de lancer 'C:\\Program Files\\Git\\cmd\\git.exe'.";

struct GitCall {
  std::string Args;     // everything after the executable on git's command line
  std::string WorkDir;  // empty: the program's current folder
  std::string Output;   // standard output: its non-empty lines, each followed by "\n"
  std::string Errors;   // standard error likewise, or the launch-failure text
  int64_t ExitCode = 0; // git's exit code, -1 when git could not be started
};

// Runs git to its end and returns its exit code (-1 when it could not be started, or when the
// command line or the folder is one that Windows would refuse or cut: Errors then says why).
int64_t RunGit(GitCall& call);

}  // namespace ferrovane
