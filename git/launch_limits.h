// What git may be started with. Windows refuses a longer command line, and Wine cuts it: a cut
// message or a dropped branch would pass as a success. A working folder that process creation
// cannot take fails just as silently, or worse.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace ferrovane {

// The documented limit of a command line, in UTF-16 units, its terminating NUL included.
inline constexpr size_t kCommandLineLimit = 32767;
// A working folder must be shorter than MAX_PATH (260), in UTF-16 units.
inline constexpr size_t kWorkDirLimit = 260;

inline constexpr char kNulInCommandLine[] = "Caractère nul dans la ligne de commande de git.";
inline constexpr char kFolderTooLongPrefix[] = "Dossier trop long pour git : ";

// Why git could not start in a working folder that is no folder: "Le dossier « <folder> » n’existe pas."
std::string MissingFolderText(const std::string& folder);

// The reason not to start git, in the text that follows "Échec: \n" in the operation's box, or
// nothing when git may start. Lengths are in UTF-16 units, without any terminating NUL.
std::optional<std::string> GitLaunchRefusal(size_t commandLineUnits, bool commandLineHasNul, size_t workDirUnits,
                                            const std::string& workDir);

}  // namespace ferrovane
