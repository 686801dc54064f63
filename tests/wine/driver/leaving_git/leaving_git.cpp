// Stands in for git.exe in the tests of what git leaves running. Like git starting gpg-agent, the
// file-system monitor's daemon or a credential cache, it starts a process that stays behind it
// (a copy of itself, beside it, that writes its process id into left-by-<verb>.pid there and
// lives two minutes), then ends; a push waits after that until it is ended. "--version" answers
// as git does, and rev-parse and symbolic-ref as outside a repository.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD kLingerMs = 120000;
constexpr DWORD kChildStartMs = 10000;

std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) return path.substr(0, n);
    path.resize(path.size() * 2);
  }
}

std::wstring PidFile(const std::wstring& verb) {
  const std::wstring self = ModulePath();
  return self.substr(0, self.find_last_of(L'\\') + 1) + L"left-by-" + verb + L".pid";
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The id written whole under another name, then renamed: a reader never sees half of it.
int Linger(const std::wstring& pidFile) {
  const std::wstring part = pidFile + L".part";
  HANDLE f = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return 1;
  const std::string id = std::to_string(GetCurrentProcessId());
  DWORD written = 0;
  WriteFile(f, id.data(), static_cast<DWORD>(id.size()), &written, nullptr);
  CloseHandle(f);
  if (!MoveFileExW(part.c_str(), pidFile.c_str(), MOVEFILE_REPLACE_EXISTING)) return 1;
  Sleep(kLingerMs);
  return 0;
}

// Starts the process that stays, with none of our handles (as a daemon lets go of git's
// pipes), and waits until it runs.
bool LeaveAProcess(const std::wstring& verb) {
  const std::wstring self = ModulePath();
  std::wstring commandLine = L"\"" + self + L"\" --linger " + verb;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(self.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                      &si, &pi))
    return false;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  for (DWORD waited = 0; !Exists(PidFile(verb)); waited += 10) {
    if (waited >= kChildStartMs) return false;
    Sleep(10);
  }
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wstring(argv[1]) == L"--linger") return Linger(PidFile(argv[2]));
  // The verb: the first argument that is no option, passing over -c and its value.
  std::wstring verb = argc > 1 ? argv[1] : L"";
  for (int i = 1; i < argc; ++i) {
    const std::wstring word = argv[i];
    if (word == L"-c") {
      ++i;
    } else if (!word.empty() && word[0] != L'-') {
      verb = word;
      break;
    }
  }
  if (verb == L"--version") {
    std::fputs("git version 2.45.2.windows.1\n", stdout);
    return 0;
  }
  if (verb == L"rev-parse" || verb == L"symbolic-ref") {
    std::fputs("fatal: not a git repository (or any of the parent directories): .git\n", stderr);
    return 128;
  }
  if (!LeaveAProcess(verb)) return 1;
  if (verb == L"push") Sleep(kLingerMs);
  return 0;
}
