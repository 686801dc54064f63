/*
 * Works out the paths the tests use, from three starting points: the running driver's own
 * location, folders Windows reports, and the fixed Git folder. The build's files are found by
 * climbing from the driver's folder with Parent and going down again with JoinPath. Nothing here
 * checks that a resulting path exists.
 */
#include "tests/wine/driver/paths.h"

#include <windows.h>
#include <shlobj.h>
#include <knownfolders.h>

#include <stdexcept>

#include "platform/text_win.h"
#include "tests/wine/driver/win_error.h"

namespace ferrovane::wine {
namespace {

constexpr char kGitCmdFolder[] = "C:\\Program Files\\Git\\cmd";

std::string ModulePath() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) ThrowLastError("GetModuleFileNameW");
    // A result that fills the buffer means the path was cut off, so the size doubles, 260 to 520
    // and so on, until it fits with its terminator.
    if (n < buf.size()) {
      buf.resize(n);
      return platform::ToUtf8(buf);
    }
    buf.resize(buf.size() * 2);
  }
}

// "C:\a\b" gives "C:\a" and "C:\a" gives "C:", to which JoinPath adds the backslash again; a path
// without a backslash gives an empty string.
std::string Parent(const std::string& path) {
  const size_t cut = path.find_last_of('\\');
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}  // namespace

std::string DriverFolder() { return Parent(ModulePath()); }

std::string FerrovaneExe() {
  return JoinPath(Parent(Parent(Parent(DriverFolder()))), "Ferrovane.exe");
}

std::string BuiltToolsFile() { return JoinPath(Parent(FerrovaneExe()), "Fenwold.prefs"); }

std::string BuiltPicturesFolder() { return JoinPath(Parent(FerrovaneExe()), "icones"); }

std::string NotGitExe() { return JoinPath(DriverFolder(), "not_git.exe"); }
std::string EnvGitExe() { return JoinPath(DriverFolder(), "env_git.exe"); }

std::string IdeStandInExe() { return JoinPath(DriverFolder(), "ide_standin.exe"); }

std::string ProbeWindowExe() { return JoinPath(DriverFolder(), "probe_window.exe"); }

std::string DocumentsFolder() {
  PWSTR path = nullptr;
  const HRESULT hr = SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path);
  std::string out = SUCCEEDED(hr) ? platform::ToUtf8(path) : std::string();
  // Freed whether or not the call succeeded, after the text is copied and before the throw, so no
  // way out leaks it.
  CoTaskMemFree(path);
  if (FAILED(hr)) throw std::runtime_error("SHGetKnownFolderPath(Documents) failed: " + HexCode(hr));
  return out;
}

std::string TempFolder() {
  wchar_t buf[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, buf);
  // A result above MAX_PATH is the size needed, not a length written, so the buffer must not be
  // read then.
  if (n == 0 || n > MAX_PATH) ThrowLastError("GetTempPathW");
  std::string out = platform::ToUtf8(std::wstring_view(buf, n));
  while (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

// Fixed, not searched for in PATH: GitReplacedBy renames the file at exactly this place.
std::string GitExe() { return JoinPath(kGitCmdFolder, "git.exe"); }
std::string GitCallsLog() { return JoinPath(kGitCmdFolder, "calls.log"); }

// An empty folder gives the bare name, without a leading backslash that would make it a path from
// the drive's root.
std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

}  // namespace ferrovane::wine
