#include "git/git_runner.h"

#include <windows.h>

#include <vector>

#include "git/git_environment.h"
#include "git/launch_limits.h"
#include "git/line_collector.h"
#include "platform/process_win.h"
#include "platform/text_win.h"

namespace ferrovane {
namespace {

using platform::BytesAvailable;
using platform::ReadAvailable;

// Large pipes let git write a big status without waiting for our next cycle.
constexpr DWORD kPipeBuffer = 1 << 20;
constexpr DWORD kCycleMilliseconds = 5;

// Takes everything the pipe holds now. True when something was read.
bool Drain(HANDLE pipe, LineCollector& lines) {
  bool any = false;
  std::string chunk;
  while (const DWORD available = BytesAvailable(pipe)) {
    chunk.clear();
    if (!ReadAvailable(pipe, available, chunk)) break;
    lines.Feed(chunk);
    any = true;
  }
  return any;
}

// Standard error: every line available now; a line git has written only in part is taken as
// that part, its rest becomes a line of its own later.
void DrainErrors(HANDLE pipe, LineCollector& lines) {
  if (Drain(pipe, lines)) lines.EndLine();
}

}  // namespace

// One git process and its two pipes, polled cycle by cycle and finished by itself.
class StartedGit::Process {
 public:
  platform::InheritedPipe out, err;
  platform::ProcessHandles git;
  std::function<void(std::string&&)> sink;

  // Takes everything git has written so far. True once git has ended: what it wrote before its
  // end was in the pipes when they were drained.
  bool Poll() {
    const bool ended = platform::WaitForEnd(git.process.Get(), 0);
    Drain(out.read.Get(), output_);
    if (sink) {
      std::string lines = output_.TakeCompleteLines();
      if (!lines.empty()) sink(std::move(lines));
    }
    DrainErrors(err.read.Get(), errors_);
    return ended;
  }

  // After the end: the rest of the output (to the sink when it streams), the errors, the code.
  void FinishInto(GitCall& call) {
    std::string rest = output_.TakeText();
    if (sink) {
      if (!rest.empty()) sink(std::move(rest));
    } else {
      call.Output = std::move(rest);
    }
    call.Errors = errors_.TakeText();
    call.ExitCode = platform::ExitCodeOf(git.process.Get());
  }

 private:
  LineCollector output_, errors_;
};

StartedGit::StartedGit(GitCall& call) : call_(call) {
  call.Output.clear();
  call.Errors.clear();

  std::string commandLine = std::string("\"") + kGitExePath + "\"";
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
  bool started = platform::CreateInheritedPipe(process->out, kPipeBuffer) &&
                 platform::CreateInheritedPipe(process->err, kPipeBuffer);
  if (started) {
    platform::PipedChildLaunch start;
    start.commandLine = std::move(wideCommandLine);
    start.workDir = std::move(workDir);
    start.standardOutput = process->out.write.Get();
    start.standardError = process->err.write.Get();
    start.environment = &GitEnvironmentBlock();
    started = platform::StartPipedChild(start, process->git);
  }
  if (!started) {
    call.Errors = GitLaunchFailureText();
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
  process_.reset();  // the process and both pipes are released as soon as git has ended
  return true;
}

void* StartedGit::EndHandle() const { return process_ ? process_->git.process.Get() : nullptr; }

void FinishGitRuns(std::initializer_list<StartedGit*> runs) {
  std::vector<HANDLE> unfinished;
  for (;;) {
    unfinished.clear();
    for (StartedGit* run : runs)
      if (!run->Poll()) unfinished.push_back(run->EndHandle());
    if (unfinished.empty()) return;
    // The pause of a cycle, cut short when any of them ends. Our window stays alive meanwhile:
    // it repaints and answers what other programs send it, and after 5 s Windows would
    // otherwise show it as not responding.
    platform::WaitForAnyKeepingWindowsAlive(unfinished, kCycleMilliseconds);
  }
}

int64_t RunGit(GitCall& call) {
  StartedGit run(call);
  FinishGitRuns({&run});
  return call.ExitCode;
}

}  // namespace ferrovane
