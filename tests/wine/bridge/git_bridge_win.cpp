// git.exe for the Wine tests: runs the machine's real /usr/bin/git on behalf of a Windows
// program. Wine gives a Windows program no handle to a Linux child (no exit code, pipes
// unreliable), so the request and the results travel through files in a per-call folder:
// the bridge writes cwd, env and args (NUL-separated), gitwrap.sh runs git and leaves out, err
// and, last, code. The arguments are those the C run-time library gives wmain, as git.exe
// receives its own. A pipe on the bridge's standard input reaches git as it comes, through the
// file in (in.end once it has ended); any other standard input reads as empty. Standard error
// reaches ours as git writes it, standard output at the end. While it waits the bridge touches
// the file alive: when it is ended, gitwrap.sh sees the file go stale and ends git and all git
// started, as the end of a Windows git ends its children in a job.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle_win.h"
#include "platform/text_win.h"

namespace {

using ferrovane::platform::FileHandle;
using ferrovane::platform::Handle;
using ferrovane::platform::ToUtf8;
using ferrovane::platform::ToWide;

constexpr int kBridgeFailure = 128;  // what git itself uses for "fatal"
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

[[noreturn]] void Fail(const std::string& what) {
  const std::string text = "git bridge: " + what + "\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()),
            &written, nullptr);
  ExitProcess(kBridgeFailure);
}

template <typename Fn>
Fn WineExport(const char* name) {
  FARPROC f = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name);
  if (!f) Fail(std::string("not running under Wine (no ") + name + ")");
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(f));
}

// Wine's own path conversions; their results live on the process heap.
struct WinePaths {
  using ToUnixFn = char*(CDECL*)(LPCWSTR);
  using ToDosFn = WCHAR*(CDECL*)(LPCSTR);
  ToUnixFn toUnix = WineExport<ToUnixFn>("wine_get_unix_file_name");
  ToDosFn toDos = WineExport<ToDosFn>("wine_get_dos_file_name");

  bool Unix(const std::wstring& path, std::string& out) const {
    char* p = toUnix(path.c_str());
    if (!p) return false;
    out = p;
    HeapFree(GetProcessHeap(), 0, p);
    return true;
  }
  // False when the path lies on no drive (Wine would answer \\?\unix\...).
  bool Dos(const std::string& path, std::wstring& out) const {
    WCHAR* p = toDos(path.c_str());
    if (!p) return false;
    out = p;
    HeapFree(GetProcessHeap(), 0, p);
    return out.size() >= 3 && out[1] == L':' && out[2] == L'\\';
  }
};

bool ReadWhole(const std::wstring& path, std::string& out) {
  FileHandle f(CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) return false;
  out.clear();
  char buf[65536];
  DWORD got = 0;
  while (ReadFile(f.Get(), buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
  return true;
}

bool WriteAll(HANDLE h, std::string_view data) {
  while (!data.empty()) {
    DWORD written = 0;
    if (!WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) ||
        written == 0)
      return false;
    data.remove_prefix(written);
  }
  return true;
}

bool WriteNew(const std::wstring& path, std::string_view data) {
  FileHandle f(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  return f && WriteAll(f.Get(), data);
}

std::wstring ModuleFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) return path.substr(0, path.find_last_of(L'\\', n) + 1);
    path.resize(path.size() * 2);
  }
}

std::wstring CurrentFolder() {
  const DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring dir(n, L'\0');
  dir.resize(GetCurrentDirectoryW(n, dir.data()));
  return dir;
}

// The command line after the program name, found by the same rule the run-time library uses
// for the name: blanks end it, except inside double quotes.
std::wstring ArgumentText(const wchar_t* line) {
  size_t i = 0;
  bool quoted = false;
  while (line[i] && (quoted || (line[i] != L' ' && line[i] != L'\t'))) {
    if (line[i] == L'"') quoted = !quoted;
    ++i;
  }
  while (line[i] == L' ' || line[i] == L'\t') ++i;
  return line + i;
}

bool Variable(const wchar_t* name, std::wstring& value) {
  SetLastError(0);
  const DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
  if (n == 0) {
    value.clear();
    return GetLastError() != ERROR_ENVVAR_NOT_FOUND;
  }
  value.assign(n, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), n));
  return true;
}

std::wstring Upper(std::wstring s) {
  for (auto& c : s)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  return s;
}

bool IsDrivePath(std::wstring_view s) {
  return s.size() >= 3 && iswalpha(s[0]) && s[1] == L':' && (s[2] == L'\\' || s[2] == L'/');
}

// Every variable reaches git except those that mean something else to a Linux git. A Windows
// askpass program (Ferrovane.exe) is asked through askpass.sh, which runs it under this Wine.
std::string EnvironmentRecords(const WinePaths& wine, const std::string& root) {
  std::string out;
  bool haveHome = false;
  std::string askpassProgram;
  wchar_t* block = GetEnvironmentStringsW();
  for (const wchar_t* p = block; *p; p += wcslen(p) + 1) {
    const std::wstring_view entry(p);
    const size_t eq = entry.find(L'=');
    if (eq == 0 || eq == std::wstring_view::npos) continue;
    const std::wstring name = Upper(std::wstring(entry.substr(0, eq)));
    if (name == L"PATH" || name == L"TEMP" || name == L"TMP" || name.rfind(L"WINE", 0) == 0)
      continue;
    if (name == L"HOME") haveHome = true;
    // Git for Windows takes a drive path in these as a path; the Linux git needs its Unix form.
    const std::wstring value(entry.substr(eq + 1));
    std::string unixValue;
    if ((name == L"SSH_ASKPASS" || name == L"GIT_ASKPASS") && IsDrivePath(value)) {
      askpassProgram = ToUtf8(value);
      out += ToUtf8(entry.substr(0, eq + 1)) + root + "/askpass.sh";
    } else if ((name == L"HOME" || name.rfind(L"GIT_", 0) == 0) && IsDrivePath(value) &&
               wine.Unix(value, unixValue)) {
      out += ToUtf8(entry.substr(0, eq + 1)) + unixValue;
    } else {
      out += ToUtf8(entry);
    }
    out += '\0';
  }
  FreeEnvironmentStringsW(block);
  // Wine keeps the Unix HOME out of Windows programs; Git for Windows then uses the profile.
  std::wstring profile;
  std::string home;
  if (!haveHome && Variable(L"USERPROFILE", profile) && wine.Unix(profile, home)) {
    out += "HOME=" + home;
    out += '\0';
  }
  if (!askpassProgram.empty()) {
    out += "FERROVANE_BRIDGE_ASKPASS=" + askpassProgram;
    out += '\0';
  }
  out += "PATH=/usr/bin:/bin";
  out += '\0';
  return out;
}

std::string Escaped(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

void RecordCall(const std::wstring& logPath, const std::wstring& cwd, const std::wstring& argText,
                const std::vector<std::string>& args) {
  std::string line = Escaped(ToUtf8(cwd));
  for (const wchar_t* name : {L"GIT_TERMINAL_PROMPT", L"GCM_MODAL_PARENTHWND"}) {
    std::wstring value;
    line += '\t';
    line += Variable(name, value) ? Escaped(ToUtf8(value)) : "<unset>";
  }
  line += '\t' + Escaped(ToUtf8(argText));
  for (const auto& a : args) line += '\t' + Escaped(a);
  line += '\n';
  // Append-only access: each write lands whole at the end, so bridges never interleave.
  FileHandle log(CreateFileW(logPath.c_str(), FILE_APPEND_DATA, kShareAll, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!log || !WriteAll(log.Get(), line)) Fail("cannot append to calls.log");
}

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

// Git for Windows prints a whole path as C:/x/y; the Linux git gives the Unix path.
std::string DriveForm(const WinePaths& wine, const std::string& out) {
  std::string result;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    end = end == std::string::npos ? out.size() : end + 1;
    std::string line = out.substr(start, end - start);
    const std::string path = Trimmed(line);
    std::wstring dos;
    if (!path.empty() && path[0] == '/' && wine.Dos(path, dos)) {
      std::string converted = ToUtf8(dos);
      for (auto& c : converted)
        if (c == '\\') c = '/';
      line = converted + line.substr(path.size());
    }
    result += line;
    start = end;
  }
  return result;
}

std::wstring Quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

// Copies a pipe on our standard input into the call folder's file "in" as it arrives, and
// marks its end with "in.end". Stop() makes it leave the folder alone from then on.
class InputForwarder {
 public:
  // True when standard input is a pipe: a program reading it waits for whoever holds its end.
  static bool Wanted() {
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    return in && in != INVALID_HANDLE_VALUE && GetFileType(in) == FILE_TYPE_PIPE;
  }

  explicit InputForwarder(std::wstring folder) : folder_(std::move(folder)) {
    if (!WriteNew(folder_ + L"\\in", {})) Fail("cannot write the request");
    thread_.Reset(CreateThread(nullptr, 0, &InputForwarder::Run, this, 0, nullptr));
    if (!thread_) Fail("cannot start the standard-input thread");
  }
  // The thread may wait on the pipe for ever: it is left to end with the process.
  void Stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }

 private:
  static DWORD WINAPI Run(void* self) {
    static_cast<InputForwarder*>(self)->Forward();
    return 0;
  }
  void Forward() {
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buf, sizeof buf, &got, nullptr) && got > 0) {
      std::lock_guard lock(mutex_);
      if (stopped_) return;
      FileHandle f(CreateFileW((folder_ + L"\\in").c_str(), FILE_APPEND_DATA, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
      if (!f || !WriteAll(f.Get(), std::string_view(buf, got))) return;
    }
    std::lock_guard lock(mutex_);
    if (!stopped_) WriteNew(folder_ + L"\\in.end", {});
  }

  std::wstring folder_;
  std::mutex mutex_;
  bool stopped_ = false;
  Handle thread_;
};

// How often the bridge shows gitwrap.sh that it still waits (gitwrap.sh gives up on it after
// a few seconds without).
constexpr ULONGLONG kAliveEveryMs = 200;

// The file alive, its time of change renewed while the bridge lives.
class AliveMark {
 public:
  explicit AliveMark(const std::wstring& path)
      : file_(CreateFileW(path.c_str(), GENERIC_WRITE | FILE_WRITE_ATTRIBUTES, kShareAll, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (!file_) Fail("cannot write the request");
  }
  void Touch() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    SetFileTime(file_.Get(), nullptr, nullptr, &now);
  }
  void Close() { file_.Reset(); }

 private:
  FileHandle file_;
};

// Git for Windows names a refused repository by its drive path with forward slashes
// ("C:/x/y"); the Linux git gives the Unix path. The refusal's first line is converted, so that
// what the program reads is what Git for Windows writes.
std::string DriveFormOfRefusals(const WinePaths& wine, std::string text) {
  static constexpr std::string_view kRefusal = "fatal: detected dubious ownership in repository at '";
  for (size_t at = 0; (at = text.find(kRefusal, at)) != std::string::npos;) {
    if (at > 0 && text[at - 1] != '\n') {
      at += kRefusal.size();
      continue;
    }
    const size_t start = at + kRefusal.size();
    const size_t lineEnd = std::min(text.find('\n', start), text.size());
    const size_t quote = text.rfind('\'', lineEnd);
    std::wstring dos;
    if (quote != std::string::npos && quote > start && text[start] == '/' &&
        wine.Dos(text.substr(start, quote - start), dos)) {
      std::string converted = ToUtf8(dos);
      for (auto& c : converted)
        if (c == '\\') c = '/';
      text.replace(start, quote - start, converted);
    }
    at = start;
  }
  return text;
}

// Git's standard error, passed on to ours as it grows in the file err. git writes a line at a
// time on its pipe, so a reader there never sees half a line that git wrote whole; read from the
// file, a line may come in two parts (a read that ends mid-line, a write caught half done). So
// only whole lines are passed on while more comes, and a line git left unfinished once the file
// has stopped growing (a progress line ended by CR, say).
class ErrorsAsTheyCome {
 public:
  ErrorsAsTheyCome(const WinePaths& wine, std::wstring path) : wine_(wine), path_(std::move(path)) {}
  // Passes on what has been added. False when the file could not be opened (it exists from
  // git's start on).
  bool Pass() {
    if (!file_) file_.Reset(CreateFileW(path_.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_) return false;
    char buf[65536];
    DWORD got = 0;
    bool grew = false;
    while (ReadFile(file_.Get(), buf, sizeof buf, &got, nullptr) && got > 0) {
      pending_.append(buf, got);
      grew = true;
    }
    const size_t whole = grew ? pending_.rfind('\n') + 1 : pending_.size();  // npos + 1 is 0
    if (whole > 0) {
      WriteAll(GetStdHandle(STD_ERROR_HANDLE), DriveFormOfRefusals(wine_, pending_.substr(0, whole)));
      pending_.erase(0, whole);
    }
    return true;
  }
  // The rest, once git has ended.
  bool PassAll() {
    if (!Pass()) return false;
    return Pass();
  }
  void Close() { file_.Reset(); }

 private:
  const WinePaths& wine_;
  std::wstring path_;
  FileHandle file_;
  std::string pending_;  // read, not passed on yet: the start of a line
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const WinePaths wine;
  const std::wstring self = ModuleFolder();
  const std::wstring argText = ArgumentText(GetCommandLineW());
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(ToUtf8(argv[i]));
  const std::wstring cwd = CurrentFolder();

  std::string conf;
  if (!ReadWhole(self + L"bridge.conf", conf)) Fail("no bridge.conf next to git.exe");
  const std::string root = Trimmed(conf);  // the Unix folder of gitwrap.sh and calls/
  std::wstring rootDos, bashDos;
  if (!wine.Dos(root, rootDos) || !wine.Dos("/bin/bash", bashDos)) Fail("no drive for " + root);
  std::string cwdUnix;
  if (!wine.Unix(cwd, cwdUnix)) Fail("no Unix path for the working folder " + ToUtf8(cwd));

  RecordCall(self + L"calls.log", cwd, argText, args);

  std::wstring call, callDos;
  for (unsigned n = 0;; ++n) {
    call = std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(n);
    callDos = rootDos + L"\\calls\\" + call;
    if (CreateDirectoryW(callDos.c_str(), nullptr)) break;
    if (GetLastError() != ERROR_ALREADY_EXISTS)
      Fail("cannot create a folder in " + root + "/calls");
  }
  // Git for Windows takes a trusted repository's drive path as a path; the Linux git compares
  // the Unix one.
  std::vector<std::string> gitArgs = args;
  std::string unixTrusted;
  if (gitArgs.size() == 5 && gitArgs[0] == "config" && gitArgs[3] == "safe.directory" &&
      IsDrivePath(ToWide(gitArgs[4])) && wine.Unix(ToWide(gitArgs[4]), unixTrusted))
    gitArgs[4] = unixTrusted;
  // Git for Windows reads a file of paths at its drive path; the Linux git at the Unix one.
  constexpr std::string_view kPathspecFile = "--pathspec-from-file=";
  for (std::string& a : gitArgs) {
    std::string unixFile;
    if (a.rfind(kPathspecFile, 0) == 0 && IsDrivePath(ToWide(a.substr(kPathspecFile.size()))) &&
        wine.Unix(ToWide(a.substr(kPathspecFile.size())), unixFile))
      a = std::string(kPathspecFile) + unixFile;
  }
  std::string argRecords;
  for (const auto& a : gitArgs) argRecords += a + '\0';
  if (!WriteNew(callDos + L"\\cwd", cwdUnix + '\0') ||
      !WriteNew(callDos + L"\\env", EnvironmentRecords(wine, root)) ||
      !WriteNew(callDos + L"\\args", argRecords))
    Fail("cannot write the request");
  AliveMark alive(callDos + L"\\alive");
  // Never deleted: its thread may still wait on the pipe when the process ends.
  InputForwarder* const input = InputForwarder::Wanted() ? new InputForwarder(callDos) : nullptr;

  // No inherited handles: the shell must not hold our output pipes open.
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  PROCESS_INFORMATION pi{};
  std::wstring commandLine = Quoted(bashDos) + L" " + Quoted(ToWide(root + "/gitwrap.sh")) + L" " +
                             Quoted(ToWide(root + "/calls/") + call);
  if (!CreateProcessW(bashDos.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &si, &pi))
    Fail("cannot start /bin/bash (error " + std::to_string(GetLastError()) + ")");
  // For a Linux program Wine hands back no process handle, and the thread handle it leaves is
  // none of ours to close: it has had the value of our standard output, and git's output was lost.
  if (pi.hProcess) {
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }

  // The code file gets a number and a newline in one write: complete once it ends in one.
  // No timeBeginPeriod: winmm.dll drags user32 in, 20 ms more per call, and Wine's Sleep(1)
  // lasts about 1.1 ms without it.
  std::string code, out;
  ErrorsAsTheyCome errors(wine, callDos + L"\\err");
  for (ULONGLONG touched = GetTickCount64();; Sleep(1)) {
    if (ReadWhole(callDos + L"\\code", code) && !code.empty() && code.back() == '\n') break;
    errors.Pass();
    if (GetTickCount64() - touched >= kAliveEveryMs) {
      alive.Touch();
      touched = GetTickCount64();
    }
  }
  if (!ReadWhole(callDos + L"\\out", out) || !errors.PassAll()) Fail("lost the results in " + root + "/calls");
  if (input) input->Stop();
  // Open files would outlive their deletion, and so would the folder.
  errors.Close();
  alive.Close();
  for (const wchar_t* f : {L"cwd", L"env", L"args", L"in", L"in.end", L"out", L"err", L"code", L"alive"})
    DeleteFileW((callDos + L"\\" + f).c_str());
  RemoveDirectoryW(callDos.c_str());

  // The paths that Ferrovane asks rev-parse for (the top level, where git keeps a file): Git for
  // Windows gives C:/x/y. A fixture's own rev-parse gets the Linux git's answer as it is.
  const bool topLevel = args.size() == 2 && args[0] == "rev-parse" && args[1] == "--show-toplevel";
  const bool gitPath = !args.empty() && args[0] == "rev-parse" &&
                       std::find(args.begin(), args.end(), "--git-path") != args.end();
  if (topLevel || gitPath) out = DriveForm(wine, out);
  WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), out);
  return std::atoi(code.c_str());
}
