#include "platform/process_win.h"

#include <shellapi.h>

#include <vector>

#include "platform/text_win.h"

namespace ferrovane::platform {

bool CreateInheritedPipe(InheritedPipe& pipe, DWORD bufferSize) {
  SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
  if (!CreatePipe(pipe.read.Put(), pipe.write.Put(), &sa, bufferSize)) return false;
  return SetHandleInformation(pipe.read.Get(), HANDLE_FLAG_INHERIT, 0) != 0;
}

bool StartHidden(const HiddenStart& start, ProcessHandles& process) {
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = start.standardOutput;
  si.hStdError = start.standardError;

  std::wstring commandLine = start.commandLine;  // CreateProcessW may write into it
  PROCESS_INFORMATION pi{};
  const BOOL ok = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                 CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT,
                                 start.environment.empty() ? nullptr : const_cast<wchar_t*>(start.environment.c_str()),
                                 start.workDir.empty() ? nullptr : start.workDir.c_str(), &si, &pi);
  if (!ok) return false;
  process.process.Reset(pi.hProcess);
  process.thread.Reset(pi.hThread);
  process.id = pi.dwProcessId;
  return true;
}

bool RunHiddenAndWait(const std::string& program, const std::string& parameters) {
  const std::wstring file = ToWide(program);
  const std::wstring params = ToWide(parameters);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = file.c_str();
  info.lpParameters = params.c_str();
  info.nShow = SW_HIDE;
  if (!ShellExecuteExW(&info)) return false;
  if (info.hProcess) {
    Handle process(info.hProcess);
    WaitForSingleObject(process.Get(), INFINITE);
  }
  return true;
}

DWORD BytesAvailable(HANDLE pipe) {
  DWORD available = 0;
  if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) return 0;
  return available;
}

bool ReadAvailable(HANDLE pipe, DWORD count, std::string& out) {
  const size_t old = out.size();
  out.resize(old + count);
  DWORD got = 0;
  const BOOL ok = ReadFile(pipe, out.data() + old, count, &got, nullptr);
  out.resize(old + got);
  return ok && got > 0;
}

bool WaitForEnd(HANDLE process, DWORD milliseconds) {
  return WaitForSingleObject(process, milliseconds) == WAIT_OBJECT_0;
}

long long ExitCodeOf(HANDLE process) {
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  return static_cast<long long>(code);
}

std::vector<std::string> CurrentEnvironment() {
  std::vector<std::string> entries;
  if (wchar_t* block = GetEnvironmentStringsW()) {
    for (const wchar_t* p = block; *p; p += wcslen(p) + 1) entries.push_back(ToUtf8(p));
    FreeEnvironmentStringsW(block);
  }
  return entries;
}

std::wstring EnvironmentBlock(const std::vector<std::string>& entries) {
  std::wstring out;
  for (const auto& e : entries) {
    out += ToWide(e);
    out += L'\0';
  }
  out += L'\0';
  return out;
}

}  // namespace ferrovane::platform
