/*
 * Answers questions about this process, its user's folders, the registry and the file system
 * through Windows calls, converting text to UTF-16 on the way in and to UTF-8 on the way out. A
 * lookup that the system refuses comes back as empty text, nothing or false. Where a length is not
 * known beforehand, the code asks for the size first or grows its buffer until the result fits. No
 * state is kept between calls, so each answer is as fresh as the system's own.
 */
#include "platform/system_win.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <vector>

#include "base/argument_splitting.h"
#include "platform/com_win.h"
#include "platform/handle_win.h"
#include "platform/text_win.h"

namespace ferrovane::platform {

std::string CommandLine() { return ToUtf8(GetCommandLineW()); }

std::vector<std::string> RunTimeParameters() {
  // Our own splitter: CommandLineToArgvW would load the shell's libraries for this alone.
  std::vector<std::string> words = SplitCommandLine(CommandLine());
  // The first word is the program's own path; erasing from an empty list would be undefined, hence
  // the test.
  if (!words.empty()) words.erase(words.begin());
  return words;
}

std::string ProgramPath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    // A result that was cut returns the buffer's full size, so only a smaller count proves the
    // path complete. Otherwise the buffer doubles, 260 to 520 to 1040 characters, and the call is
    // repeated.
    if (n < buffer.size()) return ToUtf8(std::wstring_view(buffer.data(), n));
    buffer.resize(buffer.size() * 2);
  }
}

namespace {

// Where Windows records the user's Documents folder, moved or not ("Personal", its %VARIABLES%
// expanded by the registry call):
// reading it takes the registry alone, where the shell's lookup would load shell32, and with it
// user32 and gdi32, into every command-line run. Nothing when the value is missing.
std::optional<std::wstring> RecordedDocumentsFolder() {
  constexpr wchar_t kKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, kKey, L"Personal", RRF_RT_REG_SZ, nullptr, nullptr,
                   &bytes) != ERROR_SUCCESS)
    return std::nullopt;
  // One character more than the reported size keeps the text terminated. For "D:\Docs" 16 bytes
  // are reported, 9 characters are allotted, and the cut at the first zero leaves 7.
  std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CURRENT_USER, kKey, L"Personal", RRF_RT_REG_SZ, nullptr, value.data(),
                   &bytes) != ERROR_SUCCESS)
    return std::nullopt;
  value.resize(wcslen(value.c_str()));
  return value;
}

}  // namespace

std::string DocumentsFolder() {
  if (const auto recorded = RecordedDocumentsFolder()) {
    // As the shell's lookup does, a folder that does not exist counts as none.
    const DWORD attributes = GetFileAttributesW(recorded->c_str());
    if (recorded->empty() || attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
      return {};
    return ToUtf8(*recorded);
  }
  // Reached only when the registry gave no value: a recorded folder that is missing has already
  // returned the empty text above.
  CoTaskMemText path;
  if (FAILED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, path.Put()))) return {};
  return ToUtf8(path.Get());
}

std::vector<std::string> OwnEnvironment() {
  std::vector<std::string> entries;
  wchar_t* block = GetEnvironmentStringsW();
  if (!block) return entries;
  // The block is a run of zero-terminated entries closed by an empty one: in "A=1\0B=2\0\0" each
  // step moves 4 characters, and the second lands on the closing zero.
  for (const wchar_t* entry = block; *entry; entry += wcslen(entry) + 1) entries.push_back(ToUtf8(entry));
  FreeEnvironmentStringsW(block);
  return entries;
}

std::optional<std::string> EnvironmentVariable(const std::string& name) {
  const std::wstring wide = ToWide(name);
  // Cleared first, since a "not found" left by an earlier call could otherwise be taken for this
  // one's answer when the size comes back as 0.
  SetLastError(ERROR_SUCCESS);
  const DWORD needed = GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
  if (needed == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::wstring value(needed, L'\0');
  // The size query counts the terminator and this call does not: for "abc" they give 4 and 3, so
  // the resize drops the zero.
  const DWORD n = GetEnvironmentVariableW(wide.c_str(), value.data(), needed);
  value.resize(n);
  return ToUtf8(value);
}

std::optional<std::string> RegistryText(RegistryView view, const std::string& key, const std::string& value) {
  HKEY root = view == RegistryView::User ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
  REGSAM access = KEY_QUERY_VALUE;
  // The flag picks the 64-bit or 32-bit view whatever the bitness of this program; the user's view
  // goes without one.
  if (view == RegistryView::Machine64) access |= KEY_WOW64_64KEY;
  if (view == RegistryView::Machine32) access |= KEY_WOW64_32KEY;
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root, ToWide(key).c_str(), 0, access, &opened) != ERROR_SUCCESS) return std::nullopt;
  const std::wstring name = ToWide(value);
  std::optional<std::string> result;
  DWORD bytes = 0;
  if (RegGetValueW(opened, nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) ==
      ERROR_SUCCESS) {
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegGetValueW(opened, nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(),
                     &bytes) == ERROR_SUCCESS) {
      // The size includes the terminator and the spare character, so the text is cut at its first
      // zero, searched for within the buffer only.
      text.resize(wcsnlen(text.c_str(), text.size()));
      result = ToUtf8(text);
    }
  }
  RegCloseKey(opened);
  return result;
}

bool IsDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too: without the first test a
  // missing path would pass as a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A missing parent folder makes it fail as well, so a deeper path is created from the top down.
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
  // Opens and never creates, so that asking leaves no mutex of that name behind.
  Handle mutex(OpenMutexW(SYNCHRONIZE, FALSE, ToWide(name).c_str()));
  return mutex || GetLastError() == ERROR_ACCESS_DENIED;
}

std::string LowerCase(const std::string& text) {
  std::wstring wide = ToWide(text);
  // Works in place on a counted buffer, so the UTF-16 length stays the same and zeros inside the
  // text do not end it.
  if (!wide.empty()) CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  return ToUtf8(wide);
}

}  // namespace ferrovane::platform
