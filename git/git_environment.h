// The environment git runs with: the program's own, with the variables git needs from us.
#pragma once

namespace ferrovane {

// A git that wanted to ask for a user name or password would wait forever on a console that
// nobody sees; with this it fails with its own message instead.
inline constexpr char kNoTerminalPromptName[] = "GIT_TERMINAL_PROMPT";
inline constexpr char kNoTerminalPromptValue[] = "0";

// Sets what git needs in the program's own environment, once, before the first git run; every
// git started afterwards inherits it.
void PrepareGitEnvironment();

}  // namespace ferrovane
