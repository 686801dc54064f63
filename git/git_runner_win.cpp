#include "git/git_runner.h"

#include <windows.h>
#include <timeapi.h>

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

void UseMillisecondTimer() {
  static const bool once = [] {
    timeBeginPeriod(1);  // kept until the program ends
    return true;
  }();
  (void)once;
}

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

int64_t RunGit(GitCall& call) {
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
    return -1;
  }

  platform::InheritedPipe out, err;
  platform::ProcessHandles git;
  bool started = platform::CreateInheritedPipe(out, kPipeBuffer) && platform::CreateInheritedPipe(err, kPipeBuffer);
  if (started) {
    platform::HiddenStart start;
    start.commandLine = std::move(wideCommandLine);
    start.workDir = std::move(workDir);
    start.environment = platform::EnvironmentBlock(
        WithEnvironmentVariable(platform::CurrentEnvironment(), kNoTerminalPromptName, kNoTerminalPromptValue));
    start.standardOutput = out.write.Get();
    start.standardError = err.write.Get();
    started = platform::StartHidden(start, git);
  }
  if (!started) {
    call.Errors = kGitLaunchFailure;
    call.ExitCode = -1;
    return -1;
  }
  // Only git holds the write ends now, so the pipes break when it and its children are gone.
  out.write.Reset();
  err.write.Reset();

  UseMillisecondTimer();
  LineCollector output, errors;
  for (;;) {
    const bool ended = platform::WaitForEnd(git.process.Get(), 0);
    Drain(out.read.Get(), output);
    if (ended) break;
    DrainErrors(err.read.Get(), errors);
    // The pause of a cycle, cut short when git ends. Our window stays alive meanwhile: it
    // repaints and answers what other programs send it, and after 5 s Windows would otherwise
    // show it as not responding.
    platform::WaitForEndKeepingWindowsAlive(git.process.Get(), kCycleMilliseconds);
  }
  Drain(out.read.Get(), output);
  DrainErrors(err.read.Get(), errors);

  call.Output = output.TakeText();
  call.Errors = errors.TakeText();
  call.ExitCode = platform::ExitCodeOf(git.process.Get());
  return call.ExitCode;
}

}  // namespace ferrovane
