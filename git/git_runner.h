// Running git: every git run of the program goes through RunGit.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "git/git_commands.h"

namespace ferrovane {

// A run's cycle: how long a wait on git lasts at most before its pipes are drained again.
inline constexpr unsigned long kGitCycleMilliseconds = 5;

// "Impossible de lancer '<git's path>'.": git could not be started.
std::string GitLaunchFailureText(const std::string& gitPath);

// One run of git: the command it runs (what it is), where it runs, and what came back. Made from
// a command, GitCall{StatusCommand(), folder}; one whose command's argument text alone is set
// belongs to no operation and can never remove a lock.
struct GitCall {
  GitCall() = default;
  explicit GitCall(GitCommand command, std::string workDir = {})
      : Command(std::move(command)), WorkDir(std::move(workDir)) {}

  GitCommand Command;
  std::string WorkDir;  // empty: the program's current folder
  std::string Output;   // standard output: its non-empty lines, each followed by "\n"
  std::string Errors;   // standard error likewise, or the launch-failure text
  int64_t ExitCode = 0; // git's exit code, -1 when git could not be started or was stopped
  // Stopped by the user before git had ended: Errors is then what the command says of a stop
  // (StoppedText, or StoppedAfterCommitText once git shows the commit recorded), nothing of git's.
  bool Cancelled = false;
  // The window of ours that the run belongs to, given by the caller that shows it: the windows
  // git opens (the credential manager's) are then owned by it. Read as git starts, and by the
  // question a stop asks of git afterwards.
  void* OwnerWindow = nullptr;
};

// The owner of a run that no window of ours shows: the command line's, the opening's runs that
// start before their window, a run after the window has closed.
inline constexpr void* kNoOwnerWindow = nullptr;

// Runs git to its end and returns its exit code (-1 when it could not be started, or when the
// command line or the folder is one that Windows would refuse or cut: Errors then says why).
// A run that lasts shows a window from which the user can stop it (git and everything it
// started), which makes it a cancelled call unless git had ended by then.
int64_t RunGit(GitCall& call);

// A git run started now and finished later, so that other work goes on while git works: another
// git run, the building of a window. Its pipes are drained by the same cycles as RunGit's.
class StartedGit {
 public:
  // Starts git for the call; a call that cannot start is finished at once, as RunGit does it.
  explicit StartedGit(GitCall& call);
  // A run given up before its end (its owner returns early, or throws) is abandoned: git and
  // everything it started end at once, as when our program ends during a run.
  ~StartedGit();
  StartedGit(const StartedGit&) = delete;
  StartedGit& operator=(const StartedGit&) = delete;

  // From now on, standard output's collected lines go to the sink as they arrive (valid UTF-8,
  // each followed by "\n"), instead of into the call's Output.
  void StreamOutput(std::function<void(std::string&&)> sink);
  // From now on, standard output's bytes go to the sink as they are read, exactly as git wrote
  // them (no line is dropped, no byte changed), and the call's Output stays empty.
  void StreamBytes(std::function<void(std::string_view)> sink);

  // One cycle: takes what git has written so far and, once git has ended, fills the call.
  // True when the run is finished (at once for one that could not start).
  bool Poll();
  // While the run is not finished, the process handle that git's end signals, and the job that
  // holds git and all it starts (null when the system gave none).
  void* EndHandle() const;
  void* JobHandle() const;

  // What a window tells of the unfinished run: its command, how long it has run (ms), and the
  // last line git wrote, on standard error, else on standard output.
  const GitCommand& Command() const { return call_.Command; }
  unsigned long long RunningFor() const;
  std::string LastLine() const;
  // Ends git and every process it started, unless git has ended by itself already: its outcome
  // then stands. The Poll that sees the end of a stopped run waits (a bounded time) until none of
  // them is left, asks git where it keeps the index's lock and HEAD's reflog, removes a lock
  // that the run may have left (see FinishStoppedRun in stopped_run_win.h), and finishes the call
  // as cancelled.
  void Stop();

 private:
  class Process;
  GitCall& call_;
  std::unique_ptr<Process> process_;
};

// Git runs started on a thread of their own while the caller goes on: under Wine a process start
// takes tens of milliseconds, during which the window libraries can load. git's path and
// environment (that of a run with no owner window: they come before any window of ours shows)
// are settled first, and the thread is running before this returns, since a thread whose start
// comes while the libraries load waits for the loader until they are in.
class GitStartsBeside {
 public:
  explicit GitStartsBeside(std::function<void()> starts);
  // Waits for the starts if Wait was not called (on the way out of an error only).
  ~GitStartsBeside();
  GitStartsBeside(const GitStartsBeside&) = delete;
  GitStartsBeside& operator=(const GitStartsBeside&) = delete;

  // Returns once every start is made: the runs can be used from then on. What a start threw (no
  // memory left) is thrown here.
  void Wait();

 private:
  struct Thread;
  std::unique_ptr<Thread> thread_;
};

// Polls every run, cycle by cycle, and pauses on all the unfinished ones at once, until each has
// ended and filled its call. After a second, a window shows the first unfinished run; stopping
// there stops all of them.
void FinishGitRuns(std::initializer_list<StartedGit*> runs);
// FinishGitRuns for the first `awaited` runs only: the others are polled beside them (their output
// taken, streamed as it comes) and go on once those have ended, to be finished by a later
// FinishGitRuns. Stopping stops all of them.
void FinishFirstGitRuns(size_t awaited, std::initializer_list<StartedGit*> runs);

}  // namespace ferrovane
