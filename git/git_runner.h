// Running git: every git run of the program goes through RunGit.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace ferrovane {

// The one place git is looked for.
inline constexpr char kGitExePath[] = "C:\\Program Files\\Git\\cmd\\git.exe";

// "Impossible de lancer '<kGitExePath>'.": git could not be started.
std::string GitLaunchFailureText();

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

// A git run started now and finished later, so that other work goes on while git works: another
// git run, the building of a window. Its pipes are drained by the same cycles as RunGit's.
class StartedGit {
 public:
  // Starts git for the call; a call that cannot start is finished at once, as RunGit does it.
  explicit StartedGit(GitCall& call);
  ~StartedGit();  // ends nothing: git runs on until it is finished, which the owner must see to
  StartedGit(const StartedGit&) = delete;
  StartedGit& operator=(const StartedGit&) = delete;

  // From now on, standard output's collected lines go to the sink as they arrive (valid UTF-8,
  // each followed by "\n"), instead of into the call's Output.
  void StreamOutput(std::function<void(std::string&&)> sink);

  // One cycle: takes what git has written so far and, once git has ended, fills the call.
  // True when the run is finished (at once for one that could not start).
  bool Poll();
  // While the run is not finished, the process handle that git's end signals.
  void* EndHandle() const;

 private:
  class Process;
  GitCall& call_;
  std::unique_ptr<Process> process_;
};

// Polls every run, cycle by cycle, and pauses on all the unfinished ones at once, until each has
// ended and filled its call.
void FinishGitRuns(std::initializer_list<StartedGit*> runs);

}  // namespace ferrovane
