// Where the things a test touches are. Paths are UTF-8, in Windows form.
#pragma once

#include <string>

namespace ferrovane::wine {

// Folder of the running driver executable (no trailing backslash).
std::string DriverFolder();
// The product under test: <build>\win\Ferrovane.exe, three folders above the driver's folder
// <build>\win\tests\wine\driver.
std::string FerrovaneExe();
// The companion tools file the build puts beside Ferrovane.exe.
std::string BuiltToolsFile();
// The toolbar pictures the build puts beside Ferrovane.exe, in icones\.
std::string BuiltPicturesFolder();
// A test-only console program beside the driver that prints "hello" and exits 0.
std::string NotGitExe();
// A test-only git.exe beside the driver that prints the GIT_CEILING_DIRECTORIES it inherited.
std::string EnvGitExe();
// A test-only stand-in for PureBasic.exe beside the driver: it logs how it was started.
std::string IdeStandInExe();
// A test-only window program beside the driver (an Edit, a list view, a button); see
// probe_window/probe_window.cpp.
std::string ProbeWindowExe();
// The current user's Documents folder (FOLDERID_Documents).
std::string DocumentsFolder();
// GetTempPathW, without the trailing backslash.
std::string TempFolder();
// The git bridge the harness installs, and the log it appends one line per call to.
std::string GitExe();
std::string GitCallsLog();

// Joins a folder and a name with one backslash.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace ferrovane::wine
