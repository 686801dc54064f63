// Where git is looked for: Git for Windows' usual folder, then its own record of where it was
// installed, then its folder for a user without administrator rights. Never a bare "git", never
// the executable search path, the current folder or the repository's folder: a git.exe planted
// in a repository would run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ferrovane {

// The usual place, first looked at; named in the texts when git is found nowhere.
inline constexpr char kUsualGitExePath[] = "C:\\Program Files\\Git\\cmd\\git.exe";

// What Windows says of Git for Windows' installation; nothing where it says nothing.
struct GitInstallRecords {
  std::optional<std::string> machine64;     // InstallPath, HKLM\SOFTWARE\GitForWindows, 64-bit view
  std::optional<std::string> machine32;     // the same in the 32-bit view
  std::optional<std::string> user;          // InstallPath, HKCU\Software\GitForWindows
  std::optional<std::string> localAppData;  // %LOCALAPPDATA%, home of a per-user install
};

// The places to try, in order. A folder that is not a full path (a drive's or a share's) is left
// out: it would be looked for from the current folder.
std::vector<std::string> GitExeCandidates(const GitInstallRecords& records);

// The first candidate that is a file, else the usual place.
std::string ChooseGitExe(const std::vector<std::string>& candidates, const std::function<bool(const std::string&)>& isFile);

// git's path for this run of the program, found at the first call and kept.
const std::string& GitExePath();

}  // namespace ferrovane
