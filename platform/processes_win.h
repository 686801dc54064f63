// The processes that run on the machine, as the system lists them.
#pragma once

#include <string>

namespace ferrovane::platform {

// True when a process of that executable name (compared without regard to case, "git.exe") runs
// that is neither ours nor started by ours, directly or further down: a git of a terminal, of an
// editor, of a second Ferrovane. A process whose parent has ended counts as another's, and so
// does any, when the system gives no list: the answer is never "none" unless it is known.
bool RunsOutsideOurs(const std::wstring& exeName);

}  // namespace ferrovane::platform
