#include "git/git_runner.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "git/git_environment.h"
#include "git/git_location.h"
#include "git/git_progress.h"
#include "git/git_progress_window_win.h"
#include "git/launch_limits.h"
#include "git/line_collector.h"
#include "platform/files_win.h"
#include "platform/process_win.h"
#include "platform/system_win.h"
#include "platform/text_win.h"

namespace ferrovane {
namespace {

using platform::BytesAvailable;
using platform::ReadAvailable;

// Large pipes let git write a big status without waiting for our next cycle.
constexpr DWORD kPipeBuffer = 1 << 20;
constexpr DWORD kCycleMilliseconds = 5;

// What is read of one stream: its lines, and the last of them as it shows while git runs.
struct Stream {
  LineCollector lines;
  LastLine last;
};

// Takes everything the pipe holds now. True when something was read.
bool Drain(HANDLE pipe, Stream& stream) {
  bool any = false;
  std::string chunk;
  while (const DWORD available = BytesAvailable(pipe)) {
    chunk.clear();
    if (!ReadAvailable(pipe, available, chunk)) break;
    stream.lines.Feed(chunk);
    stream.last.Feed(chunk);
    any = true;
  }
  return any;
}

// Standard error: every line available now; a line git has written only in part is taken as
// that part, its rest becomes a line of its own later.
void DrainErrors(HANDLE pipe, Stream& stream) {
  if (Drain(pipe, stream)) stream.lines.EndLine();
}

}  // namespace

// One git process, its job and its two pipes, polled cycle by cycle and finished by itself.
class StartedGit::Process {
 public:
  platform::InheritedPipe out, err;
  platform::Handle job;  // git and all it starts: ended together when stopped, else with us
  platform::ProcessHandles git;
  std::function<void(std::string&&)> sink;
  unsigned long long startedAt = GetTickCount64();
  std::string indexLock;  // an index lock that did not exist when git started
  bool stopped = false;

  // Takes everything git has written so far. True once git has ended: what it wrote before its
  // end was in the pipes when they were drained.
  bool Poll() {
    const bool ended = platform::WaitForEnd(git.process.Get(), 0);
    Drain(out.read.Get(), output_);
    if (sink) {
      std::string lines = output_.lines.TakeCompleteLines();
      if (!lines.empty()) sink(std::move(lines));
    }
    DrainErrors(err.read.Get(), errors_);
    return ended;
  }

  std::string LastLine() const {
    std::string line = errors_.last.Text();
    return line.empty() ? output_.last.Text() : line;
  }

  void Stop() {
    if (stopped) return;
    stopped = true;
    platform::EndProcessAndJob(git.process.Get(), job.Get());
  }

  // After the end: the rest of the output (to the sink when it streams), the errors, the code.
  // A stopped run hands back nothing of git's, and leaves no index lock of its own.
  void FinishInto(GitCall& call) {
    if (stopped) {
      call.Errors = std::string(kCancelledText) + "\n";
      call.ExitCode = -1;
      call.Cancelled = true;
      if (!indexLock.empty() && platform::IsFile(indexLock)) platform::RemoveFile(indexLock);
      return;
    }
    std::string rest = output_.lines.TakeText();
    if (sink) {
      if (!rest.empty()) sink(std::move(rest));
    } else {
      call.Output = std::move(rest);
    }
    call.Errors = errors_.lines.TakeText();
    call.ExitCode = platform::ExitCodeOf(git.process.Get());
  }

 private:
  Stream output_, errors_;
};

StartedGit::StartedGit(GitCall& call) : call_(call) {
  call.Output.clear();
  call.Errors.clear();
  call.Cancelled = false;

  std::string commandLine = "\"" + GitExePath() + "\"";
  if (!call.Args.empty()) commandLine += " " + call.Args;
  std::wstring wideCommandLine = platform::ToWide(commandLine);
  std::wstring workDir = platform::ToWide(call.WorkDir);
  if (const auto refusal = GitLaunchRefusal(wideCommandLine.size(), wideCommandLine.find(L'\0') != std::wstring::npos,
                                            workDir.size(), call.WorkDir)) {
    call.Errors = *refusal;
    call.ExitCode = -1;
    return;
  }

  auto process = std::make_unique<Process>();
  const std::string lock = IndexLockPath(call.WorkDir);
  if (!platform::IsFile(lock)) process->indexLock = lock;
  process->job = platform::CreateKillOnCloseJob();
  bool started = platform::CreateInheritedPipe(process->out, kPipeBuffer) &&
                 platform::CreateInheritedPipe(process->err, kPipeBuffer);
  if (started) {
    platform::PipedChildLaunch start;
    start.commandLine = std::move(wideCommandLine);
    start.workDir = std::move(workDir);
    start.standardOutput = process->out.write.Get();
    start.standardError = process->err.write.Get();
    start.environment = &GitEnvironmentBlock();
    start.job = process->job.Get();
    started = platform::StartPipedChild(start, process->git);
  }
  if (!started) {
    call.Errors = GitLaunchFailureText(GitExePath());
    call.ExitCode = -1;
    return;
  }
  // Only git holds the write ends now, so the pipes break when it and its children are gone.
  process->out.write.Reset();
  process->err.write.Reset();
  process_ = std::move(process);
}

StartedGit::~StartedGit() = default;

void StartedGit::StreamOutput(std::function<void(std::string&&)> sink) {
  if (process_) process_->sink = std::move(sink);
}

bool StartedGit::Poll() {
  if (!process_) return true;
  if (!process_->Poll()) return false;
  process_->FinishInto(call_);
  platform::KeepJobWhileItRuns(std::move(process_->job));
  process_.reset();  // the process and both pipes are released as soon as git has ended
  return true;
}

void* StartedGit::EndHandle() const { return process_ ? process_->git.process.Get() : nullptr; }

unsigned long long StartedGit::RunningFor() const { return process_ ? GetTickCount64() - process_->startedAt : 0; }

std::string StartedGit::LastLine() const { return process_ ? process_->LastLine() : std::string(); }

void StartedGit::Stop() {
  if (process_) process_->Stop();
}

namespace {

// The window of the run that it tells of, opened once the run has lasted long enough. True
// when the user asks to stop.
bool ShowProgress(std::optional<GitProgressWindow>& window, const StartedGit& run) {
  const unsigned long long running = run.RunningFor();
  if (!window && running < kProgressDelayMs) return false;
  const std::string verb = GitRunVerb(run.Args());
  const std::string title = GitRunTitle(verb);
  if (!window) window.emplace(title);
  window->Show(title, GitRunProgressText(verb, running / 1000), run.LastLine());
  return window->StopAsked();
}

}  // namespace

void FinishGitRuns(std::initializer_list<StartedGit*> runs) {
  std::optional<GitProgressWindow> progress;
  std::vector<HANDLE> unfinished;
  for (;;) {
    unfinished.clear();
    const StartedGit* shown = nullptr;  // the first unfinished run
    for (StartedGit* run : runs) {
      if (run->Poll()) continue;
      unfinished.push_back(run->EndHandle());
      if (!shown) shown = run;
    }
    if (!shown) return;
    if (ShowProgress(progress, *shown))
      for (StartedGit* run : runs) run->Stop();
    // The pause of a cycle, cut short when any of them ends. Our windows stay alive meanwhile:
    // they repaint and answer what other programs send them, and after 5 s Windows would
    // otherwise show them as not responding.
    platform::WaitForAnyKeepingWindowsAlive(unfinished, kCycleMilliseconds);
  }
}

int64_t RunGit(GitCall& call) {
  StartedGit run(call);
  FinishGitRuns({&run});
  return call.ExitCode;
}

}  // namespace ferrovane
