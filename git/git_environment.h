// The environment git runs with: the program's own, with the variables git needs from us.
#pragma once

#include <string>
#include <vector>

namespace ferrovane {

// Returns the entries ("NAME=value") with NAME set to value: an entry of that name (letters
// compared without regard to ASCII case) is replaced, otherwise one is inserted where the
// alphabetical order of names (ignoring case) puts it. Entries that start with "=" (the
// per-drive folders of Windows) stay where they are.
std::vector<std::string> WithEnvironmentVariable(std::vector<std::string> entries, const std::string& name,
                                                 const std::string& value);

// A git that wanted to ask for a user name or password would wait forever on a console that
// nobody sees; with this it fails with its own message instead.
inline constexpr char kNoTerminalPromptName[] = "GIT_TERMINAL_PROMPT";
inline constexpr char kNoTerminalPromptValue[] = "0";

}  // namespace ferrovane
