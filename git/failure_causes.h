// The common reasons git fails, each told in one French line after git's own text: git for
// Windows ships no translations, so the English texts it prints are stable.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ferrovane {

// The line for the first known cause that git's text holds (standard error, and the standard
// output that comes with it: a merge tells its conflicts there); nothing when it holds none.
std::optional<std::string> FailureCauseLine(std::string_view gitText);

// The line for git's configuration file that git could not change (a lock file left by another
// git, an editor holding it, a read-only file), naming it as git does.
std::string ConfigFileLockedLine(const std::string& file);

// The failure box's text: the prefix, git's text as every box shows it (WithGitText), and the
// cause's line after a blank line when there is one.
std::string FailureText(const char* prefix, const std::string& gitText);

}  // namespace ferrovane
