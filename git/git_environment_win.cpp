#include "git/git_environment.h"

#include "platform/system_win.h"

namespace ferrovane {

void PrepareGitEnvironment() { platform::SetOwnEnvironmentVariable(kNoTerminalPromptName, kNoTerminalPromptValue); }

}  // namespace ferrovane
