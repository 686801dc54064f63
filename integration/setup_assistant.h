// The installation assistant: gathers the paths of PureBasic.exe, the tools file and the
// theme archive, and installs the IDE integration with them.
#pragma once

namespace ferrovane {

// Runs the assistant until an installation succeeds (1), or the user cancels or closes it (0);
// 0 also when the window cannot be opened.
int SetupAssistant();

}  // namespace ferrovane
