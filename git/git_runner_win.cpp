#include "git/git_runner.h"

#include <windows.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "git/git_environment.h"
#include "git/git_location.h"
#include "git/git_progress.h"
#include "git/git_progress_window_win.h"
#include "git/launch_limits.h"
#include "git/line_collector.h"
#include "git/stopped_lock_win.h"
#include "git/stopped_run_win.h"
#include "platform/files_win.h"
#include "platform/foreground_win.h"
#include "platform/handle_win.h"
#include "platform/process_win.h"
#include "platform/open_questions_win.h"
#include "platform/system_win.h"
#include "platform/text_win.h"

namespace ferrovane {
namespace {

using platform::BytesAvailable;
using platform::ReadAvailable;

// Large pipes let git write a big status without waiting for our next cycle.
constexpr DWORD kPipeBuffer = 1 << 20;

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

// Takes everything the pipe holds now, as it is.
void DrainBytes(HANDLE pipe, const std::function<void(std::string_view)>& sink) {
  std::string chunk;
  while (const DWORD available = BytesAvailable(pipe)) {
    chunk.clear();
    if (!ReadAvailable(pipe, available, chunk)) break;
    sink(chunk);
  }
}

// Standard error: every line available now; a line git has written only in part is taken as
// that part, its rest becomes a line of its own later.
void DrainErrors(HANDLE pipe, Stream& stream) {
  if (Drain(pipe, stream)) stream.lines.EndLine();
}

// A stopped run waits this long at most for the last process of its job to go.
constexpr DWORD kStoppedWaitMs = 5000;

}  // namespace

// One git process in its job, and its two pipes, polled cycle by cycle and finished by itself.
class StartedGit::Process {
 public:
  platform::InheritedPipe out, err;
  platform::JobChild git;  // git and all it starts; how that ends is the job's rule
  std::function<void(std::string&&)> sink;
  std::function<void(std::string_view)> bytesSink;
  unsigned long long startedAt = GetTickCount64();
  unsigned long long startedTime = FileTimeNow();  // for the times of git's files

  // Takes everything git has written so far. True once git has ended: what it wrote before its
  // end was in the pipes when they were drained.
  bool Poll() {
    const bool ended = git.Ended();
    if (bytesSink) {
      DrainBytes(out.read.Get(), bytesSink);
    } else {
      Drain(out.read.Get(), output_);
    }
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

  // After the end: the rest of the output (to the sink when it streams), the errors, the code.
  void FinishInto(GitCall& call) {
    if (git.Finish(kStoppedWaitMs) == platform::ChildEnd::Stopped) {
      FinishStoppedRun(call, startedTime);
      return;
    }
    std::string rest = output_.lines.TakeText();
    if (sink) {
      if (!rest.empty()) sink(std::move(rest));
    } else {
      call.Output = std::move(rest);
    }
    call.Errors = errors_.lines.TakeText();
    call.ExitCode = git.ExitCode();
  }

 private:
  Stream output_, errors_;
};

StartedGit::StartedGit(GitCall& call) : call_(call) {
  call.Output.clear();
  call.Errors.clear();
  call.Cancelled = false;

  std::string commandLine = "\"" + GitExePath() + "\"";
  if (!call.Command.Args.empty()) commandLine += " " + call.Command.Args;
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
  platform::InheritedPipe in;
  if (started && call.Command.Input) started = platform::CreateInheritedInputPipe(in);
  if (started) {
    // What git starts may come to the front in our place: git's own questions during add or
    // commit ("Should I try again?"), ours in the askpass window, the credential manager's. A
    // status or a lookup asks nothing of the kind: --status goes without the window library.
    if (call.Command.Title == kOtherRunTitle || call.Command.Title == kStatusTitle) {
      platform::AllowForegroundIfWindowsLoaded();
    } else {
      platform::AllowForegroundForWhatWeStart();
    }
    platform::PipedChildLaunch start;
    start.commandLine = std::move(wideCommandLine);
    start.workDir = std::move(workDir);
    start.standardOutput = process->out.write.Get();
    start.standardError = process->err.write.Get();
    start.standardInput = in.read.Get();
    start.environment = &GitEnvironmentBlock(call.OwnerWindow);
    started = process->git.Start(std::move(start));
  }
  if (!started) {
    // Windows starts no process in a folder that is not there; git itself is not at fault.
    const bool noFolder =
        !call.WorkDir.empty() && platform::GetPathInfo(call.WorkDir).kind != platform::PathInfo::Kind::Folder;
    call.Errors = noFolder ? MissingFolderText(call.WorkDir) : GitLaunchFailureText(GitExePath());
    call.ExitCode = -1;
    return;
  }
  // Only git holds the write ends now, so the pipes break when it and its children are gone;
  // likewise the read end of its input, so that the feed ends when git does.
  process->out.write.Reset();
  process->err.write.Reset();
  in.read.Reset();
  if (call.Command.Input) platform::FeedAndClose(std::move(in.write), *call.Command.Input);
  process_ = std::move(process);
}

StartedGit::~StartedGit() = default;

void StartedGit::StreamOutput(std::function<void(std::string&&)> sink) {
  if (process_) process_->sink = std::move(sink);
}

void StartedGit::StreamBytes(std::function<void(std::string_view)> sink) {
  if (process_) process_->bytesSink = std::move(sink);
}

bool StartedGit::Poll() {
  if (!process_) return true;
  if (!process_->Poll()) return false;
  process_->FinishInto(call_);
  process_.reset();  // the process and both pipes are released as soon as git has ended
  return true;
}

void* StartedGit::EndHandle() const { return process_ ? process_->git.Process() : nullptr; }

void* StartedGit::JobHandle() const { return process_ ? process_->git.Job() : nullptr; }

unsigned long long StartedGit::RunningFor() const { return process_ ? GetTickCount64() - process_->startedAt : 0; }

std::string StartedGit::LastLine() const { return process_ ? process_->LastLine() : std::string(); }

void StartedGit::Stop() {
  if (process_) process_->git.Stop();
}

struct GitStartsBeside::Thread {
  std::function<void()> starts;
  platform::Handle running{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  platform::Handle thread;

  static DWORD WINAPI Main(void* self) {
    auto* beside = static_cast<Thread*>(self);
    SetEvent(beside->running.Get());
    try {
      beside->starts();
    } catch (...) {
      beside->failure = std::current_exception();  // thrown again where it is waited for
    }
    return 0;
  }
  std::exception_ptr failure;
};

GitStartsBeside::GitStartsBeside(std::function<void()> starts) : thread_(std::make_unique<Thread>()) {
  // What every start reads, made here once rather than raced for there.
  GitExePath();
  GitEnvironmentBlock(kNoOwnerWindow);
  thread_->starts = std::move(starts);
  if (thread_->running) thread_->thread.Reset(CreateThread(nullptr, 0, &Thread::Main, thread_.get(), 0, nullptr));
  if (!thread_->thread) {
    thread_->starts();  // no thread: the starts are made here
    return;
  }
  WaitForSingleObject(thread_->running.Get(), INFINITE);
}

GitStartsBeside::~GitStartsBeside() {
  if (!thread_->thread) return;
  WaitForSingleObject(thread_->thread.Get(), INFINITE);  // what it threw is lost with its owner
}

void GitStartsBeside::Wait() {
  if (!thread_->thread) return;
  WaitForSingleObject(thread_->thread.Get(), INFINITE);
  thread_->thread.Reset();
  if (thread_->failure) std::rethrow_exception(std::exchange(thread_->failure, nullptr));
}

namespace {

// The window of the run that it tells of, opened once the run has lasted long enough. True
// when the user asks to stop.
bool ShowProgress(std::optional<GitProgressWindow>& window, const StartedGit& run) {
  const unsigned long long running = run.RunningFor();
  if (!window && running < kProgressDelayMs) return false;
  const GitCommand& command = run.Command();
  if (!window) window.emplace(command.Title);
  window->Show(command.Title, GitRunProgressText(command.Verb, running / 1000), run.LastLine());
  return window->StopAsked();
}

}  // namespace

void FinishGitRuns(std::initializer_list<StartedGit*> runs) { FinishFirstGitRuns(runs.size(), runs); }

void FinishFirstGitRuns(size_t awaited, std::initializer_list<StartedGit*> runs) {
  std::optional<GitProgressWindow> progress;
  // The windows that git's helpers open are questions, as ours are: the progress window stays
  // behind them. Named anew each cycle, as a run's job goes with its end.
  platform::JobQuestions helpers;
  std::vector<HANDLE> unfinished, jobs;
  for (;;) {
    helpers.Count({});
    unfinished.clear();
    jobs.clear();
    const StartedGit* shown = nullptr;  // the first unfinished run
    bool waiting = false;               // for one of the awaited runs
    size_t index = 0;
    for (StartedGit* run : runs) {
      const bool isAwaited = index++ < awaited;
      if (run->Poll()) continue;
      unfinished.push_back(run->EndHandle());
      if (void* job = run->JobHandle()) jobs.push_back(job);
      if (!shown) shown = run;
      waiting = waiting || isAwaited;
    }
    if (!waiting) return;
    helpers.Count(jobs);
    if (ShowProgress(progress, *shown))
      for (StartedGit* run : runs) run->Stop();
    // The pause of a cycle, cut short when any of them ends. Our windows stay alive meanwhile:
    // they repaint and answer what other programs send them, and after 5 s Windows would
    // otherwise show them as not responding.
    platform::WaitForAnyKeepingWindowsAlive(unfinished, kGitCycleMilliseconds);
  }
}

int64_t RunGit(GitCall& call) {
  StartedGit run(call);
  FinishGitRuns({&run});
  return call.ExitCode;
}

}  // namespace ferrovane
