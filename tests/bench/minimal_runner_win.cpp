/*
 * Runs a child process to its end while collecting its output and error streams in memory, and
 * converts or trims text for the benchmark programs. RunCaptured hands the child the write ends of
 * two pipes, closes its own copies and lets one thread per pipe fill a string. It waits for the
 * process first and the readers second, so that the lag between the two can be measured. When a
 * pipe or the process can't be created, the result comes back with started still false.
 */
#include "tests/bench/minimal_runner_win.h"

#include <functional>
#include <thread>

#include "platform/handle_win.h"

namespace ferrovane::bench {
namespace {

using platform::Handle;

void ReadToEnd(HANDLE pipe, std::string& bytes) {
  char buffer[64 * 1024];
  DWORD got = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
}

double NowMs() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Both ends are created inheritable, then the read end is taken back, so the child inherits only
// the write end.
bool ChildPipe(Handle& read, Handle& write) {
  SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
  return CreatePipe(read.Put(), write.Put(), &sa, 0) && SetHandleInformation(read.Get(), HANDLE_FLAG_INHERIT, 0);
}

}  // namespace

std::wstring Wide(const std::string& utf8) {
  // UTF-16 never needs more units than UTF-8 has bytes ("é" is two bytes and one unit), so one
  // call suffices and resize cuts the rest.
  std::wstring out(utf8.size(), L'\0');
  out.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(),
                                 static_cast<int>(out.size())));
  return out;
}

std::string WithoutLineEnds(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

Captured RunCaptured(const std::wstring& commandLine, const std::wstring& workDir, DWORD timeoutMs) {
  Captured result;
  Handle outRead, outWrite, errRead, errWrite;
  if (!ChildPipe(outRead, outWrite) || !ChildPipe(errRead, errWrite)) return result;

  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = outWrite.Get();
  si.hStdError = errWrite.Get();
  std::wstring line = commandLine;  // CreateProcessW may write into it
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                      workDir.empty() ? nullptr : workDir.c_str(), &si, &pi))
    return result;
  platform::ProcessHandles child;
  child.process.Reset(pi.hProcess);
  child.thread.Reset(pi.hThread);
  // The streams end only once no write end is left open on our side.
  outWrite.Reset();
  errWrite.Reset();
  result.started = true;

  // Both readers must run before the wait: a child that fills a pipe nobody empties would block
  // and never end.
  std::thread outReader(ReadToEnd, outRead.Get(), std::ref(result.out));
  std::thread errReader(ReadToEnd, errRead.Get(), std::ref(result.err));
  if (WaitForSingleObject(child.process.Get(), timeoutMs) == WAIT_TIMEOUT) {
    result.timedOut = true;
    TerminateProcess(child.process.Get(), 1);
    // Termination is only requested by the call above, so the end itself is awaited.
    WaitForSingleObject(child.process.Get(), INFINITE);
  }
  const double ended = NowMs();
  outReader.join();
  errReader.join();
  result.streamsEndedLaterMs = NowMs() - ended;
  GetExitCodeProcess(child.process.Get(), &result.exitCode);
  return result;
}

}  // namespace ferrovane::bench
