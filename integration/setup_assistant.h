// The installation assistant: gathers the paths of PureBasic.exe, the tools file and the
// theme archive, and installs the IDE integration with them, or removes it from that IDE.
#pragma once

namespace ferrovane {

// The button that has the focus when the assistant opens.
enum class SetupAssistantFocus { Install, Uninstall };

// Runs the assistant until an installation or a removal succeeds (1), or the user cancels or
// closes it (0); 0 also when the window cannot be opened.
int SetupAssistant(SetupAssistantFocus focus = SetupAssistantFocus::Install);

}  // namespace ferrovane
