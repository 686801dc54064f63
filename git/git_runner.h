// Running git: every git run of the program goes through RunGit.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace ferrovane {

// "Impossible de lancer '<git's path>'.": git could not be started.
std::string GitLaunchFailureText(const std::string& gitPath);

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
  ~StartedGit();  // ends nothing: git runs on until Finish, which the owner must call
  StartedGit(const StartedGit&) = delete;
  StartedGit& operator=(const StartedGit&) = delete;

  // From now on, standard output's collected lines go to the sink as they arrive (valid UTF-8,
  // each followed by "\n"), instead of into the call's Output.
  void StreamOutput(std::function<void(std::string&&)> sink);

  struct Process;

 private:
  friend void FinishGitRuns(std::initializer_list<StartedGit*> runs);
  GitCall& call_;
  std::unique_ptr<Process> process_;
};

// Waits, cycle by cycle, until every run has ended, draining all of them meanwhile, and fills
// their calls.
void FinishGitRuns(std::initializer_list<StartedGit*> runs);

}  // namespace ferrovane
