// The baseline the benchmarks hold Ferrovane against: the plainest way to run a program and take
// its output on Windows, one thread per pipe blocked in ReadFile until the end of the stream.
#pragma once

#include <windows.h>

#include <string>

namespace ferrovane::bench {

struct Captured {
  bool started = false;
  bool timedOut = false;  // the program was ended after the time allowed
  DWORD exitCode = 0;
  // From the end of the process to the end of both streams: under Wine, tens of milliseconds
  // for a short run of a console program (git.exe), whose pipes break well after its process
  // handle is signalled; RunGit stops at the end of the process and does not wait for that.
  double streamsEndedLaterMs = 0;
  std::string out;
  std::string err;
};

// git at its fixed path, quoted, for the baselines' command lines.
inline const std::wstring kGit = L"\"C:\\Program Files\\Git\\cmd\\git.exe\"";
// UTF-8 as UTF-16, the plainest way.
std::wstring Wide(const std::string& utf8);
// The text without its final line ends.
std::string WithoutLineEnds(std::string s);

// Runs the command line (CREATE_NO_WINDOW, our standard input, two fresh pipes) in workDir
// (empty: ours) and waits for its end and the end of both streams.
Captured RunCaptured(const std::wstring& commandLine, const std::wstring& workDir, DWORD timeoutMs = INFINITE);

}  // namespace ferrovane::bench
