// Runs of git that last, for the tests of the progress window and of stops: hooks that write
// their process id and sleep, and looks at what is left running afterwards.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {

inline constexpr char kProgressWindowClass[] = "FerrovaneWindow";
inline constexpr int kProgressCancelButton = 2;

// The texts of a stopped run's failure box.
inline constexpr char kCancelledBox[] = "Échec: \nOpération annulée.";
inline constexpr char kPushCancelledBox[] =
    "Échec: \nOpération annulée. Le dépôt distant a pu recevoir le push avant l’arrêt.";

// The run ended as the user stopped it: one box, the operation's failure box with the text of
// a stop, nothing on standard output, exit code 0.
void ExpectStopped(const RunResult& r, const char* title, const char* text = kCancelledBox,
                   IconKind icon = IconKind::Error);

// The hook's text: its process id into hook.pid in its working folder, then the body.
std::string Hook(const std::string& body);
// Installs an executable hook in the folder `hooks` (relative to the repository's folder).
void InstallHook(const std::string& workDir, const std::string& hooks, const std::string& name,
                 const std::string& text);
// The number in a hook.pid that a hook wrote, once it has.
std::optional<long> HookPid(const std::string& file);
// A Linux process is gone once /proc has no live entry for it (a zombie has ended).
bool LinuxProcessGone(long pid);
// Windows processes named git.exe in this session; -1 when they cannot be listed.
int GitProcesses();

}  // namespace ferrovane::wine
