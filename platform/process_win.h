// Child processes and the pipes that carry their output.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/handle_win.h"

namespace ferrovane::platform {

// A pipe whose write end a child inherits; the read end stays ours.
struct InheritedPipe {
  Handle read;
  Handle write;
};
bool CreateInheritedPipe(InheritedPipe& pipe, DWORD bufferSize);
// A pipe whose read end a child inherits as its standard input; the write end stays ours.
bool CreateInheritedInputPipe(InheritedPipe& pipe);
// Writes the bytes into the pipe on a thread of its own, which then closes it: the child reads
// them and then the end of its input, and a child that stops reading (or has ended) cannot
// hold us. False when no thread could be started (the handle is closed then).
bool FeedAndClose(Handle write, std::string bytes);

// How a console program is started whose output we read.
struct PipedChildLaunch {
  std::wstring commandLine;
  std::wstring workDir;          // empty: inherit ours
  HANDLE standardOutput = nullptr;
  HANDLE standardError = nullptr;
  HANDLE standardInput = nullptr;  // an inheritable handle; null: NUL
  const std::wstring* environment = nullptr;  // a block of "NAME=value" entries; null: ours
  HANDLE job = nullptr;  // when set, the child runs in it from its first instruction on
};
// Starts the program without any window, with the given environment (else ours), its
// standard input the given handle, else NUL (it reads end of file at once and can never wait on
// us), its standard
// output and error on the given inheritable handles. It inherits these three handles and no other of ours. False when
// it could not be started; the caller waits for it.
bool StartPipedChild(const PipedChildLaunch& launch, ProcessHandles& process);

// The exit code that a stop gives the child and everything it started. git's own codes are 0 to
// 255 and a crash gives a status of Windows, which never carries the bit 0x20000000 that this
// one has: a stopped run is told from one that failed, or that ended just before the stop.
inline constexpr DWORD kStoppedExitCode = 0x2053544F;

// How a child in its job ended.
enum class ChildEnd { ByItself, Stopped };

// A child that runs in a job of its own with everything it starts, and the one owner of how that
// job ends. The rule:
// - By itself (the child ended on its own, whatever its code): what it left running on purpose
//   (gpg-agent, the file-system monitor's daemon, a credential cache, the browser of a sign-in)
//   lives on, as after a program started from a console: the job lets go of it.
// - Stopped: every process of the job ends at once, with kStoppedExitCode, unless the child had
//   ended by itself before the stop (its outcome stands then, and so does what it left).
// - Abandoned (its owner gives it up while the child runs, or our program ends however it ends,
//   a crash or an end from outside included): every process of the job ends with the job's last
//   handle, which only we hold (the job kills on close until the child has ended by itself).
class JobChild {
 public:
  JobChild() = default;
  JobChild(const JobChild&) = delete;
  JobChild& operator=(const JobChild&) = delete;

  // Starts the program as StartPipedChild does (launch.job is ours to set), in a new job; without
  // one when the system gives none. False when it could not be started.
  bool Start(PipedChildLaunch launch);
  // The child's process, which its end signals.
  HANDLE Process() const { return child_.process.Get(); }
  // Its job, while the child runs; null when it has none.
  HANDLE Job() const { return job_.Get(); }
  bool Ended() const;
  // Ends the child and every process of its job, unless the child has ended already.
  void Stop();
  // Once the child has ended: how. Stopped, it waits until no process of the job is left, at
  // most that long, keeping our windows alive; ended by itself, the job lets go of what is left.
  ChildEnd Finish(DWORD stoppedWaitMs);
  // The child's exit code, once it has ended (see ExitCodeOf).
  long long ExitCode() const;

 private:
  Handle job_;
  ProcessHandles child_;
};

// Starts the program itself (never a document's program through the shell) with the command
// line "<program>" <parameters>, its window hidden, in our current folder, and waits, without a
// time limit, until it has ended, keeping our windows alive meanwhile. False only when it could
// not be started.
bool StartHiddenAndWait(const std::string& program, const std::string& parameters);

// Bytes that can be read from the pipe at once; 0 also when it is broken or closed.
DWORD BytesAvailable(HANDLE pipe);
// Reads exactly that many available bytes and appends them. False when the read fails.
bool ReadAvailable(HANDLE pipe, DWORD count, std::string& out);

// Waits at most that long for the process to end. True when it has ended.
bool WaitForEnd(HANDLE process, DWORD milliseconds);
// Waits at most that long for any of the objects (processes, events; fewer than
// MAXIMUM_WAIT_OBJECTS) to be signalled, keeping our windows alive meanwhile: messages sent to
// them are answered and they repaint, while input stays queued. True when one is signalled;
// returns early, false, once it has handled any of these messages. Without any window library
// loaded it is a plain wait. A pause of a few milliseconds lasts that long, at the system's
// default timer resolution. With no objects it is such a pause.
bool WaitForAnyKeepingWindowsAlive(const std::vector<HANDLE>& objects, DWORD milliseconds);
// The same for one process: true when it has ended.
bool WaitForEndKeepingWindowsAlive(HANDLE process, DWORD milliseconds);
// The exit code, widened without sign so that no code of the child can read as -1.
long long ExitCodeOf(HANDLE process);


}  // namespace ferrovane::platform
