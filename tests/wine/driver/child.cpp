/*
 * Starts a program with its own environment and captures what it writes to standard output and
 * standard error. The Child constructor builds the command line and environment block, makes two
 * pipes, starts the process and hands each read end to a PipeReader. Each reader drains its pipe
 * on its own thread, so a child that writes a lot does not block on a full pipe while the test
 * waits for it. TakeStdout and TakeStderr end that reading and return the collected bytes. Command
 * tails begin with a space because the constructor appends them directly to the quoted program
 * path.
 */
#include "tests/wine/driver/child.h"

#include <cwctype>

#include "base/argument_quoting.h"
#include "platform/text_win.h"
#include "tests/wine/driver/win_error.h"

namespace ferrovane::wine {

using platform::Handle;
using platform::ToWide;

namespace {

constexpr auto kOutputGrace = std::chrono::milliseconds(2000);

// Inheritable handles leak into any child started at the same moment; one start at a time.
std::mutex& StartMutex() {
  static std::mutex m;
  return m;
}

bool SameName(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towupper(a[i]) != std::towupper(b[i])) return false;
  return true;
}

// "NAME=value" -> NAME; entries such as "=C:=C:\x" keep their leading '='.
std::wstring_view NameOf(std::wstring_view entry) {
  const size_t eq = entry.find(L'=', 1);
  return entry.substr(0, eq == std::wstring_view::npos ? entry.size() : eq);
}

std::vector<std::wstring> CurrentEnvironment() {
  std::vector<std::wstring> entries;
  wchar_t* block = GetEnvironmentStringsW();
  for (const wchar_t* p = block; p && *p; p += wcslen(p) + 1) entries.emplace_back(p);
  if (block) FreeEnvironmentStringsW(block);
  return entries;
}

// A change replaces an entry whatever its case, so setting PATH drops an inherited Path; a change
// without a value only removes it. With A=1 and B=2 the result is A=1\0B=2\0\0.
std::wstring EnvironmentBlock(const std::vector<EnvChange>& changes) {
  std::vector<std::wstring> entries = CurrentEnvironment();
  for (const EnvChange& c : changes) {
    const std::wstring name = ToWide(c.name);
    std::erase_if(entries, [&](const std::wstring& e) { return SameName(NameOf(e), name); });
    if (c.value) entries.push_back(name + L"=" + ToWide(*c.value));
  }
  std::wstring block;
  for (const auto& e : entries) block += e + L'\0';
  block += L'\0';
  // An empty block still needs two terminators; otherwise the last entry's own null supplies the
  // first.
  if (entries.empty()) block += L'\0';
  return block;
}

struct Pipe {
  Handle read;
  Handle write;  // inheritable
};

Pipe MakePipe() {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  Pipe p;
  if (!CreatePipe(p.read.Put(), p.write.Put(), &sa, 0)) ThrowLastError("CreatePipe");
  // The child must not inherit the read end, or it would keep its own pipe open for reading.
  SetHandleInformation(p.read.Get(), HANDLE_FLAG_INHERIT, 0);
  return p;
}

}  // namespace

std::string QuoteArgument(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
  return ferrovane::QuoteArgument(arg);
}

std::string CommandTail(const std::vector<std::string>& args) {
  std::string tail;
  for (const auto& a : args) {
    tail += ' ';
    tail += QuoteArgument(a);
  }
  return tail;
}

// Quotes only empty arguments and those with a space or tab, and escapes nothing: /A and C:\my dir
// give /A "C:\my dir" after the leading space.
std::string FerrovaneTail(const std::vector<std::string>& args) {
  std::string tail;
  for (const auto& a : args) {
    const bool quote = a.empty() || a.find_first_of(" \t") != std::string::npos;
    tail += quote ? " \"" + a + "\"" : " " + a;
  }
  return tail;
}

PipeReader::PipeReader(Handle readEnd) : pipe_(std::move(readEnd)), thread_([this] { Run(); }) {}

PipeReader::~PipeReader() {
  // Zero is already past, so the thread stops at the first moment the pipe is empty.
  stopAt_ = 0;
  if (thread_.joinable()) thread_.join();
}

void PipeReader::Run() {
  std::string chunk;
  for (;;) {
    DWORD avail = 0;
    // Peeking first keeps ReadFile from blocking, which would keep the thread from noticing
    // stopAt_.
    if (!PeekNamedPipe(pipe_.Get(), nullptr, 0, nullptr, &avail, nullptr)) return;  // writers gone
    if (avail > 0) {
      chunk.resize(avail);
      DWORD got = 0;
      if (!ReadFile(pipe_.Get(), chunk.data(), avail, &got, nullptr)) return;
      std::lock_guard lock(mutex_);
      bytes_.append(chunk.data(), got);
      continue;
    }
    // Checked only when the pipe is empty, so bytes already waiting are read even after the
    // deadline.
    if (GetTickCount64() >= stopAt_) return;
    Sleep(5);
  }
}

// Returns early once the writers are gone; the grace bounds the wait when a grandchild still holds
// the pipe open. The bytes are moved out, so take them once.
std::string PipeReader::Finish(std::chrono::milliseconds grace) {
  stopAt_ = GetTickCount64() + static_cast<std::uint64_t>(grace.count());
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  return std::move(bytes_);
}

Child::Child(const ChildOptions& options) {
  std::wstring commandLine = L"\"" + ToWide(options.program) + L"\"" + ToWide(options.tail);
  std::wstring environment = EnvironmentBlock(options.env);
  const std::wstring workDir = ToWide(options.workDir);

  // Held to the end of the constructor: declared before the pipes, it is released after their
  // inheritable ends are closed.
  std::lock_guard lock(StartMutex());
  Pipe out = MakePipe();
  Pipe err = MakePipe();
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  platform::FileHandle in(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                                      OPEN_EXISTING, 0, nullptr));

  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = in.Get();
  si.hStdOutput = out.write.Get();
  si.hStdError = err.write.Get();
  PROCESS_INFORMATION pi{};
  // Under load, Wine now and then loses a new process before its start is complete, and says
  // ERROR_INTERNAL_ERROR: that start is tried again, any other failure is the test's.
  for (int attempt = 1;; ++attempt) {
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                       CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
                       workDir.empty() ? nullptr : workDir.c_str(), &si, &pi))
      break;
    // At most three attempts, 50 ms apart.
    if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == 3) ThrowLastError("starting " + options.program);
    Sleep(50);
  }
  process_.process.Reset(pi.hProcess);
  process_.thread.Reset(pi.hThread);
  process_.id = pi.dwProcessId;
  // Only the child holds the write ends now, so the pipes end when it (and its heirs) exit.
  out.write.Reset();
  err.write.Reset();
  out_.emplace(std::move(out.read));
  err_.emplace(std::move(err.read));
}

Child::~Child() {
  if (Running()) Kill();
}

bool Child::Running() const { return WaitForSingleObject(Process(), 0) == WAIT_TIMEOUT; }

bool Child::Wait(std::chrono::milliseconds timeout) {
  return WaitForSingleObject(Process(), static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

void Child::Kill() {
  TerminateProcess(Process(), 1);
  WaitForSingleObject(Process(), 5000);
}

// Gives STILL_ACTIVE while the process runs, so wait for its end first.
DWORD Child::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(Process(), &code);
  return code;
}

std::string Child::TakeStdout() { return out_ ? out_->Finish(kOutputGrace) : std::string(); }
std::string Child::TakeStderr() { return err_ ? err_->Finish(kOutputGrace) : std::string(); }

}  // namespace ferrovane::wine
