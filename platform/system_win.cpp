#include "platform/system_win.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <vector>

#include "platform/com_win.h"
#include "platform/handle_win.h"
#include "platform/text_win.h"

namespace ferrovane::platform {

std::string CommandLine() { return ToUtf8(GetCommandLineW()); }

std::string ProgramPath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) return ToUtf8(std::wstring_view(buffer.data(), n));
    buffer.resize(buffer.size() * 2);
  }
}

std::string DocumentsFolder() {
  CoTaskMemText path;
  if (FAILED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, path.Put()))) return {};
  return ToUtf8(path.Get());
}

std::vector<std::string> OwnEnvironment() {
  std::vector<std::string> entries;
  wchar_t* block = GetEnvironmentStringsW();
  if (!block) return entries;
  for (const wchar_t* entry = block; *entry; entry += wcslen(entry) + 1) entries.push_back(ToUtf8(entry));
  FreeEnvironmentStringsW(block);
  return entries;
}

std::optional<std::string> EnvironmentVariable(const std::string& name) {
  const std::wstring wide = ToWide(name);
  SetLastError(ERROR_SUCCESS);
  const DWORD needed = GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
  if (needed == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::wstring value(needed, L'\0');
  const DWORD n = GetEnvironmentVariableW(wide.c_str(), value.data(), needed);
  value.resize(n);
  return ToUtf8(value);
}

bool IsDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateOneFolder(const std::string& path) { return CreateDirectoryW(ToWide(path).c_str(), nullptr) != 0; }

bool IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string RoamingAppDataFolder() {
  CoTaskMemText path;
  // Without verification a missing folder still has its path, to name in a message.
  if (FAILED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, path.Put()))) return {};
  return ToUtf8(path.Get());
}

bool NamedMutexExists(const std::string& name) {
  Handle mutex(OpenMutexW(SYNCHRONIZE, FALSE, ToWide(name).c_str()));
  return mutex || GetLastError() == ERROR_ACCESS_DENIED;
}

std::string LowerCase(const std::string& text) {
  std::wstring wide = ToWide(text);
  if (!wide.empty()) CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  return ToUtf8(wide);
}

}  // namespace ferrovane::platform
