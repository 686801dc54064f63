// The environment git runs with: the program's own, with the variables git needs from us. It is
// handed to git alone; the program's own environment, which the IDE started by the installation
// inherits, stays as it was.
#pragma once

#include <string>
#include <vector>

namespace ferrovane {

// A git that wanted to ask for a user name or password on its console would wait forever on one
// that nobody sees; the askpass program (ours) is asked instead, and git never falls back.
inline constexpr char kNoTerminalPromptName[] = "GIT_TERMINAL_PROMPT";
inline constexpr char kNoTerminalPromptValue[] = "0";

// Set in the environment of every git run: a Ferrovane.exe started with it and a prompt is
// git's or ssh's askpass program, and does nothing else.
inline constexpr char kAskpassMarkerName[] = "FERROVANE_ASKPASS";
inline constexpr char kAskpassMarkerValue[] = "1";

// What of ours goes into git's environment.
struct GitEnvironmentSetting {
  std::string programPath;   // the running Ferrovane.exe: the askpass program of git and ssh
  std::string parentWindow;  // the run's owner window's handle in decimal; empty for none
};

// git's environment from the program's ("NAME=value" entries, as Windows lists them): ours with
// git's own variables set over whatever we inherited, the askpass variables the user set left as
// theirs, the variables that would point git at another repository, index or configuration
// removed, in the order Windows expects of a block (names sorted without regard to case; the
// entries of the drives' folders, "=C:=...", first).
std::vector<std::string> GitEnvironment(std::vector<std::string> inherited, const GitEnvironmentSetting& ours);

// GitEnvironment of the running program for a run owned by that window of ours (null: none; see
// GitCall::OwnerWindow), as a block for process creation (each entry followed by a NUL, then one
// more NUL). The program's environment is read at the first call; the block of a run with no
// owner is made then too, that of an owner at its first run. A run with an owner is started on
// the thread of its window.
const std::wstring& GitEnvironmentBlock(void* ownerWindow);

}  // namespace ferrovane
