#include "integration/setup_assistant.h"

#include "base/path_parts.h"
#include "integration/installation.h"
#include "integration/setup_assistant_layout.h"
#include "platform/choosers_win.h"
#include "platform/system_win.h"
#include "platform/window_win.h"

namespace ferrovane {
namespace {

// Opens the chooser from the start path; a chosen file becomes the field's text.
void Browse(platform::FixedWindow& window, int field, const FileChooserSpec& chooser, const std::string& startPath) {
  const std::string chosen = platform::ChooseFile(chooser.title, startPath, chooser.pattern);
  if (!chosen.empty()) platform::SetControlText(window.Control(field), chosen);
}

}  // namespace

int SetupAssistant() {
  const std::string programFolder = FolderPart(platform::ProgramPath());
  platform::FixedWindow window;
  if (!window.Open(kSetupAssistantTitle, kSetupAssistantWidth, kSetupAssistantHeight)) return 0;
  for (const ControlSpec& entry : kSetupAssistantControls) window.AddControl(entry);
  platform::SetControlText(window.Control(ToolsFileField), programFolder + kToolsFileName);
  platform::SetControlText(window.Control(ThemeFileField), programFolder + kThemeFileName);
  for (const ToolTipSpec& tip : kSetupAssistantToolTips) window.SetToolTip(tip.number, tip.text);

  auto text = [&window](int number) { return platform::ControlText(window.Control(number)); };
  for (;;) {
    const platform::WindowEvent event = window.WaitForEvent();
    if (event.kind == platform::WindowEvent::Kind::Close) return 0;
    // A click on a label is no action: the input that follows must not be dropped.
    if (event.control != IdeExeBrowse && event.control != ToolsFileBrowse && event.control != ThemeFileBrowse &&
        event.control != InstallButton && event.control != CancelButton)
      continue;
    platform::BusyWindowGuard busy;
    switch (event.control) {
      case IdeExeBrowse:
        // Opens in the folder of the IDE path, with no name preselected.
        Browse(window, IdeExeField, kIdeExeChooser, FolderPart(text(IdeExeField)));
        break;
      case ToolsFileBrowse:
        Browse(window, ToolsFileField, kToolsFileChooser, text(ToolsFileField));
        break;
      case ThemeFileBrowse:
        Browse(window, ThemeFileField, kThemeFileChooser, text(ThemeFileField));
        break;
      case InstallButton:
        if (InstallIntegration(text(IdeExeField), text(ToolsFileField), text(ThemeFileField))) {
          window.Close();
          return 1;
        }
        break;
      case CancelButton:
        window.Close();
        return 0;
      default:
        break;
    }
  }
}

}  // namespace ferrovane
