// The process environment and the file system, as the program needs them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ferrovane::platform {

// The program's whole command line, its own path included.
std::string CommandLine();
// The parameters as the C run-time library splits the command line, the program's own path
// left out.
std::vector<std::string> RunTimeParameters();
// The full path of the running program's executable file.
std::string ProgramPath();
// The user's Documents folder, or the empty text when the system cannot tell.
std::string DocumentsFolder();
// The value of an environment variable; nothing when it is not set.
std::optional<std::string> EnvironmentVariable(const std::string& name);
// The program's environment, one "NAME=value" entry each, as Windows holds it.
std::vector<std::string> OwnEnvironment();

// Which part of the registry a value is read from.
enum class RegistryView { Machine64, Machine32, User };
// A text value (REG_SZ, or REG_EXPAND_SZ expanded); nothing when the key or value is missing or
// holds no text.
std::optional<std::string> RegistryText(RegistryView view, const std::string& key, const std::string& value);

bool IsDirectory(const std::string& path);
// Creates one folder level. False when it fails, also when the folder already exists.
bool CreateOneFolder(const std::string& path);

// True when the path names an existing file, not a folder.
bool IsFile(const std::string& path);
// The user's roaming application-data folder, also when it does not exist; the empty text
// when the system cannot tell.
std::string RoamingAppDataFolder();
// True when some process holds a mutex of that name, also one we may not open.
bool NamedMutexExists(const std::string& name);
// The text lower-cased by the system's rules.
std::string LowerCase(const std::string& text);

}  // namespace ferrovane::platform
