// Stands in for git.exe in the tests of git's helpers' windows: a push starts the program named
// by FERROVANE_TEST_HELPER (a window program, as the credential manager's sign-in), which runs in
// git's job as git's helpers do, waits until it ends, and reports "Everything up-to-date".
// "--version" answers as git does.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wstring(argv[1]) == L"--version") {
    std::fputs("git version 2.45.2.windows.1\n", stdout);
    return 0;
  }
  wchar_t helper[MAX_PATH];
  const DWORD n = GetEnvironmentVariableW(L"FERROVANE_TEST_HELPER", helper, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return 2;
  std::wstring commandLine = L"\"" + std::wstring(helper) + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(helper, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 127;
  CloseHandle(pi.hThread);
  WaitForSingleObject(pi.hProcess, INFINITE);
  CloseHandle(pi.hProcess);
  std::fputs("Everything up-to-date\n", stderr);
  return 0;
}
