// minimal_status.exe FOLDER: what `Ferrovane.exe --status --repo FOLDER` does, done the plainest
// way (git --version on a thread beside the status in the folder, then the status and CR LF on
// standard output), as the baseline of the whole-process benchmark. A GUI program like
// Ferrovane, and only kernel32 besides the run-time.
#include <windows.h>

#include <string>
#include <thread>

#include "tests/bench/minimal_runner_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  using ferrovane::bench::RunCaptured;
  using ferrovane::bench::kGit;
  if (__argc < 2) return 2;
  std::thread check([] { RunCaptured(kGit + L" --version", L""); });
  const auto status = RunCaptured(kGit + L" -c core.quotePath=false status --porcelain", __wargv[1]);
  check.join();
  if (status.exitCode != 0) return 1;
  const std::string text = status.out + "\r\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  return 0;
}
