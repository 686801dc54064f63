// The environment git runs with: the program's own, with the variables git needs from us. It is
// handed to git alone; the program's own environment, which the IDE started by the installation
// inherits, stays as it was.
#pragma once

#include <string>
#include <vector>

namespace ferrovane {

// A git that wanted to ask for a user name or password would wait forever on a console that
// nobody sees; with this it fails with its own message instead.
inline constexpr char kNoTerminalPromptName[] = "GIT_TERMINAL_PROMPT";
inline constexpr char kNoTerminalPromptValue[] = "0";

// git's environment from the program's ("NAME=value" entries, as Windows lists them): ours with
// git's own variables set over whatever we inherited, in the order Windows expects of a block
// (names sorted without regard to case; the entries of the drives' folders, "=C:=...", first).
std::vector<std::string> GitEnvironment(std::vector<std::string> inherited);

// GitEnvironment of the running program, as a block for process creation (each entry followed
// by a NUL, then one more NUL). Made once, at the first call.
const std::wstring& GitEnvironmentBlock();

}  // namespace ferrovane
