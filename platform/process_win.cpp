#include "platform/process_win.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/text_win.h"

namespace ferrovane::platform {

bool CreateInheritedPipe(InheritedPipe& pipe, DWORD bufferSize) {
  SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
  if (!CreatePipe(pipe.read.Put(), pipe.write.Put(), &sa, bufferSize)) return false;
  return SetHandleInformation(pipe.read.Get(), HANDLE_FLAG_INHERIT, 0) != 0;
}

bool CreateInheritedInputPipe(InheritedPipe& pipe) {
  SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
  if (!CreatePipe(pipe.read.Put(), pipe.write.Put(), &sa, 0)) return false;
  return SetHandleInformation(pipe.write.Get(), HANDLE_FLAG_INHERIT, 0) != 0;
}

namespace {

struct Feed {
  Handle write;
  std::string bytes;

  static DWORD WINAPI Main(void* self) {
    const std::unique_ptr<Feed> feed(static_cast<Feed*>(self));
    size_t done = 0;
    while (done < feed->bytes.size()) {
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(feed->bytes.size() - done, 1 << 16));
      DWORD written = 0;
      if (!WriteFile(feed->write.Get(), feed->bytes.data() + done, chunk, &written, nullptr) || written == 0) break;
      done += written;
    }
    return 0;  // the handle closes here: the reader sees the end of its input
  }
};

}  // namespace

bool FeedAndClose(Handle write, std::string bytes) {
  auto feed = std::make_unique<Feed>(Feed{std::move(write), std::move(bytes)});
  // Never waited for: it ends once all is written or the reader has gone.
  Handle thread(CreateThread(nullptr, 0, &Feed::Main, feed.get(), 0, nullptr));
  if (!thread) return false;
  feed.release();
  return true;
}

bool StartPipedChild(const PipedChildLaunch& launch, ProcessHandles& process) {
  SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
  FileHandle nul;
  if (!launch.standardInput) {
    nul.Reset(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!nul) return false;
  }
  const HANDLE input = launch.standardInput ? launch.standardInput : nul.Get();

  // Without a list the child would inherit every inheritable handle of ours, pipes the IDE gave
  // us among them, and hold them open for as long as it and its own children run.
  HANDLE inherited[] = {input, launch.standardOutput, launch.standardError};
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<unsigned char> storage(size);
  auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
  if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size)) return false;
  struct ListEnd {
    LPPROC_THREAD_ATTRIBUTE_LIST list;
    ~ListEnd() { DeleteProcThreadAttributeList(list); }
  } listEnd{attributes};
  if (!UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof(inherited),
                                 nullptr, nullptr))
    return false;

  STARTUPINFOEXW si{};
  si.StartupInfo.cb = sizeof(si);
  si.StartupInfo.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  si.StartupInfo.wShowWindow = SW_HIDE;
  si.StartupInfo.hStdInput = input;
  si.StartupInfo.hStdOutput = launch.standardOutput;
  si.StartupInfo.hStdError = launch.standardError;
  si.lpAttributeList = attributes;

  // In a job the child starts suspended and runs once it is inside, so that whatever it starts
  // is in the job too.
  const DWORD jobFlags = launch.job ? CREATE_SUSPENDED : 0;
  PROCESS_INFORMATION pi{};
  // Wine, under load, now and then loses a new process before its start is complete and says
  // ERROR_INTERNAL_ERROR: none of the program ran then, so it is started again (twice at most).
  for (int attempt = 1;; ++attempt) {
    std::wstring commandLine = launch.commandLine;  // CreateProcessW may write into it
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                       CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT | CREATE_UNICODE_ENVIRONMENT | jobFlags,
                       launch.environment ? const_cast<wchar_t*>(launch.environment->c_str()) : nullptr,
                       launch.workDir.empty() ? nullptr : launch.workDir.c_str(), &si.StartupInfo, &pi))
      break;
    if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == 3) return false;
  }
  process.process.Reset(pi.hProcess);
  process.thread.Reset(pi.hThread);
  process.id = pi.dwProcessId;
  if (launch.job) {
    // Outside the job it would still run, only no longer end with it.
    AssignProcessToJobObject(launch.job, pi.hProcess);
    ResumeThread(pi.hThread);
  }
  return true;
}

namespace {

bool SetJobLimits(HANDLE job, DWORD flags) {
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = flags;
  return SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits)) != 0;
}

// True while the job holds a process, and when the system cannot tell.
bool JobRuns(HANDLE job) {
  JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
  return !QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof(info), nullptr) ||
         info.ActiveProcesses > 0;
}

}  // namespace

bool JobChild::Start(PipedChildLaunch launch) {
  job_.Reset(CreateJobObjectW(nullptr, nullptr));
  if (job_ && !SetJobLimits(job_.Get(), JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE)) job_.Reset();
  launch.job = job_.Get();
  return StartPipedChild(launch, child_);
}

bool JobChild::Ended() const { return WaitForEnd(child_.process.Get(), 0); }

void JobChild::Stop() {
  if (!child_.process || Ended()) return;
  if (job_) TerminateJobObject(job_.Get(), kStoppedExitCode);
  TerminateProcess(child_.process.Get(), kStoppedExitCode);
}

ChildEnd JobChild::Finish(DWORD stoppedWaitMs) {
  // Should the child end by itself between Stop's look and its kill, the kill finds it gone and
  // its own code stays.
  const bool stopped = ExitCode() == kStoppedExitCode;
  if (stopped && job_) {
    const ULONGLONG until = GetTickCount64() + stoppedWaitMs;
    while (JobRuns(job_.Get()) && GetTickCount64() < until) WaitForAnyKeepingWindowsAlive({}, 5);
  }
  // Lifted before our handle, the job's last, goes: the kill on close would end what is left.
  if (!stopped && job_) SetJobLimits(job_.Get(), 0);
  job_.Reset();
  return stopped ? ChildEnd::Stopped : ChildEnd::ByItself;
}

long long JobChild::ExitCode() const { return ExitCodeOf(child_.process.Get()); }

bool StartHiddenAndWait(const std::string& program, const std::string& parameters) {
  const std::wstring path = ToWide(program);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION pi{};
  // As for a piped child: a start that Wine lost before it was complete is made again.
  for (int attempt = 1;; ++attempt) {
    std::wstring commandLine = L"\"" + path + L"\" " + ToWide(parameters);
    if (CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
      break;
    if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == 3) return false;
  }
  ProcessHandles process;
  process.process.Reset(pi.hProcess);
  process.thread.Reset(pi.hThread);
  while (!WaitForEndKeepingWindowsAlive(process.process.Get(), INFINITE)) {
  }
  return true;
}

DWORD BytesAvailable(HANDLE pipe) {
  DWORD available = 0;
  if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) return 0;
  return available;
}

bool ReadAvailable(HANDLE pipe, DWORD count, std::string& out) {
  const size_t old = out.size();
  out.resize(old + count);
  DWORD got = 0;
  const BOOL ok = ReadFile(pipe, out.data() + old, count, &got, nullptr);
  out.resize(old + got);
  return ok && got > 0;
}

bool WaitForEnd(HANDLE process, DWORD milliseconds) {
  return WaitForSingleObject(process, milliseconds) == WAIT_OBJECT_0;
}

namespace {

// Answers the messages sent to our windows (PeekMessage does it itself) and repaints them,
// paint being the one kind handed back; posted messages and input stay queued. The number of
// paints handled, bounded so that a window that never validates cannot hold the caller.
int AnswerSentMessagesAndPaint() {
  constexpr int kMostPaints = 64;
  MSG msg;
  int painted = 0;
  while (painted < kMostPaints && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_SENDMESSAGE | PM_QS_PAINT)) {
    DispatchMessageW(&msg);
    ++painted;
  }
  return painted;
}

// A timer for the short pauses: with it a pause of a few milliseconds lasts that long, without
// raising the whole system's timer resolution (winmm's timeBeginPeriod, which would also bring
// user32 into a program that has no window). The high-resolution kind where Windows has it.
HANDLE PauseTimer() {
  // Windows 10 1803 and later; mingw-w64's headers do not name it yet.
  constexpr DWORD CREATE_WAITABLE_TIMER_HIGH_RESOLUTION = 0x2;
  static const Handle timer = [] {
    Handle made(CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS));
    if (!made) made.Reset(CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS));
    return made;
  }();
  return timer.Get();
}

// Our windows exist only once user32 is loaded; before, there is nothing to keep alive, and the
// command-line modes load no window library at all.
bool WindowLibraryLoaded() { return GetModuleHandleW(L"user32.dll") != nullptr; }

}  // namespace

bool WaitForAnyKeepingWindowsAlive(const std::vector<HANDLE>& objects, DWORD milliseconds) {
  // One place stays for the pause's timer.
  const DWORD count = static_cast<DWORD>(std::min<size_t>(objects.size(), MAXIMUM_WAIT_OBJECTS - 1));
  const auto anySignalled = [&] {
    return WaitForMultipleObjects(count, objects.data(), FALSE, 0) < WAIT_OBJECT_0 + count;
  };
  const bool windows = WindowLibraryLoaded();
  // A paint already queued would not wake the wait: take what is there first.
  if (windows && AnswerSentMessagesAndPaint() > 0) return anySignalled();
  HANDLE handles[MAXIMUM_WAIT_OBJECTS];
  std::copy(objects.begin(), objects.begin() + count, handles);
  DWORD waited = count;
  DWORD timeout = milliseconds;
  bool timed = false;
  if (milliseconds != INFINITE && milliseconds != 0) {
    if (HANDLE timer = PauseTimer()) {
      LARGE_INTEGER due;
      due.QuadPart = -static_cast<LONGLONG>(milliseconds) * 10000;  // relative, in 100 ns units
      if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
        handles[waited++] = timer;
        timeout = INFINITE;
        timed = true;
      }
    }
  }
  if (waited == 0 && !windows) {  // nothing to wait on, not even the timer: a plain pause
    Sleep(milliseconds);
    return false;
  }
  const DWORD woken = windows ? MsgWaitForMultipleObjectsEx(waited, handles, timeout, QS_SENDMESSAGE | QS_PAINT, 0)
                              : WaitForMultipleObjects(waited, handles, FALSE, timeout);
  if (woken < WAIT_OBJECT_0 + count) return true;
  if (woken == WAIT_TIMEOUT || (timed && woken == WAIT_OBJECT_0 + count)) return false;
  if (windows && woken == WAIT_OBJECT_0 + waited) AnswerSentMessagesAndPaint();
  return anySignalled();
}

bool WaitForEndKeepingWindowsAlive(HANDLE process, DWORD milliseconds) {
  return WaitForAnyKeepingWindowsAlive({process}, milliseconds);
}

long long ExitCodeOf(HANDLE process) {
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  return static_cast<long long>(code);
}

}  // namespace ferrovane::platform
