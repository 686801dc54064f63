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

// How a console program is started whose output we read.
struct PipedChildLaunch {
  std::wstring commandLine;
  std::wstring workDir;          // empty: inherit ours
  HANDLE standardOutput = nullptr;
  HANDLE standardError = nullptr;
  const std::wstring* environment = nullptr;  // a block of "NAME=value" entries; null: ours
  HANDLE job = nullptr;  // when set, the child runs in it from its first instruction on
};
// Starts the program without any window, with the given environment (else ours), its
// standard input NUL (it reads end of file at once and can never wait on us), its standard
// output and error on the given inheritable handles. It inherits these three handles and no other of ours. False when
// it could not be started; the caller waits for it.
bool StartPipedChild(const PipedChildLaunch& launch, ProcessHandles& process);

// A job that ends every process in it, and every process they start, when its last handle is
// closed: by its owner, or by the system when our program ends however it ends. Null when the
// system gives none.
Handle CreateKillOnCloseJob();
// Ends the process and every other process of its job (null: none) at once.
void EndProcessAndJob(HANDLE process, HANDLE job);
// Keeps the job open until the program ends while processes still run in it (what the child
// left running behind it), so that they end with us; a job with none is closed at once.
void KeepJobWhileItRuns(Handle job);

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
// default timer resolution.
bool WaitForAnyKeepingWindowsAlive(const std::vector<HANDLE>& objects, DWORD milliseconds);
// The same for one process: true when it has ended.
bool WaitForEndKeepingWindowsAlive(HANDLE process, DWORD milliseconds);
// The exit code, widened without sign so that no code of the child can read as -1.
long long ExitCodeOf(HANDLE process);


}  // namespace ferrovane::platform
