// Stands in for git.exe in the tests of a stop while the start's check of git waits: it never
// answers "--version" (it waits two minutes), and hands every other run to the git it stands in
// for (git.exe.off beside it, the bridge), with the same command line and standard handles, and
// ends with its exit code.
#include <windows.h>

#include <string>

namespace {

constexpr DWORD kNoAnswerMs = 120000;

std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) return path.substr(0, n);
    path.resize(path.size() * 2);
  }
}

// The command line after the program's name, which ends at the first blank outside quotes.
std::wstring ArgumentText(const wchar_t* line) {
  bool quoted = false;
  for (; *line && (quoted || (*line != L' ' && *line != L'\t')); ++line)
    if (*line == L'"') quoted = !quoted;
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wstring(argv[1]) == L"--version") {
    Sleep(kNoAnswerMs);
    return 1;
  }
  const std::wstring git = ModulePath() + L".off";
  const std::wstring text = ArgumentText(GetCommandLineW());
  std::wstring commandLine = L"\"" + git + L"\"" + (text.empty() ? L"" : L" " + text);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(git.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                      &si, &pi))
    return 127;
  CloseHandle(pi.hThread);
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  return static_cast<int>(code);
}
