#include "git/git_runner.h"

#include <windows.h>

#include "git/git_environment.h"
#include "git/git_location.h"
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

struct StartedGit::Process {
  platform::InheritedPipe out, err;
  platform::ProcessHandles git;
  LineCollector output, errors;
  std::function<void(std::string&&)> sink;
  bool done = false;

  // Standard output so far: into the collector, and its complete lines on to the sink.
  void CollectOutput() {
    Drain(out.read.Get(), output);
    if (sink) {
      std::string lines = output.TakeCompleteLines();
      if (!lines.empty()) sink(std::move(lines));
    }
  }
};

StartedGit::StartedGit(GitCall& call) : call_(call) {
  call.Output.clear();
  call.Errors.clear();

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

void FinishGitRuns(std::initializer_list<StartedGit*> runs) {
  for (;;) {
    HANDLE pause = nullptr;  // the process whose end cuts the pause short
    for (StartedGit* run : runs) {
      StartedGit::Process* p = run->process_.get();
      if (!p || p->done) continue;
      const bool ended = platform::WaitForEnd(p->git.process.Get(), 0);
      p->CollectOutput();
      if (!ended) {
        DrainErrors(p->err.read.Get(), p->errors);
        if (!pause) pause = p->git.process.Get();
        continue;
      }
      p->CollectOutput();
      DrainErrors(p->err.read.Get(), p->errors);
      GitCall& call = run->call_;
      std::string rest = p->output.TakeText();
      if (p->sink) {
        if (!rest.empty()) p->sink(std::move(rest));
      } else {
        call.Output = std::move(rest);
      }
      call.Errors = p->errors.TakeText();
      call.ExitCode = platform::ExitCodeOf(p->git.process.Get());
      p->done = true;
    }
    if (!pause) return;
    // The pause of a cycle, cut short when that git ends. Our window stays alive meanwhile: it
    // repaints and answers what other programs send it, and after 5 s Windows would otherwise
    // show it as not responding.
    platform::WaitForEndKeepingWindowsAlive(pause, kCycleMilliseconds);
  }
}

int64_t RunGit(GitCall& call) {
  StartedGit run(call);
  FinishGitRuns({&run});
  return call.ExitCode;
}

}  // namespace ferrovane
