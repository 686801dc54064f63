/*
 * Shows the assistant's window and sends each button press to a method of one state object. Run
 * opens the window, creates the controls from the layout tables, fills in two paths, then handles
 * actions until the window closes. The field texts are read when a button is pressed, so what the
 * user typed last is what counts. Install and Uninstall close the window only on success; after a
 * failure it stays open for another try.
 */
#include "integration/setup_assistant.h"

#include "base/path_parts.h"
#include "integration/installation.h"
#include "integration/setup_assistant_layout.h"
#include "integration/uninstallation_win.h"
#include "platform/choosers_win.h"
#include "platform/controls_win.h"
#include "platform/fixed_window_win.h"
#include "platform/system_win.h"

namespace ferrovane {
namespace {

class SetupAssistantState {
 public:
  explicit SetupAssistantState(SetupAssistantFocus focus) : focus_(focus) {}

  int Run() {
    const std::string programFolder = FolderPart(platform::ProgramPath());
    if (!window_.Open(kSetupAssistantTitle, kSetupAssistantWidth, kSetupAssistantHeight)) return 0;
    for (const ControlSpec& entry : kSetupAssistantControls) window_.AddControl(entry);
    // The controls must have been added by now, since they are looked up by number. Both paths are
    // filled in without a check that the files exist; InstallIntegration checks them.
    platform::SetControlText(window_.Control(ToolsFileField), programFolder + kToolsFileName);
    platform::SetControlText(window_.Control(ThemeFileField), programFolder + kThemeFileName);
    for (const ToolTipSpec& tip : kSetupAssistantToolTips) window_.SetToolTip(tip.number, tip.text);
    if (focus_ == SetupAssistantFocus::Uninstall) platform::FocusControl(window_.Control(UninstallButton));
    platform::RunWindowActions(window_, *this, kActions);
    return installed_;
  }

 private:
  std::string Text(int number) const { return platform::ControlText(window_.Control(number)); }

  // Opens the chooser from the start path; a chosen file becomes the field's text.
  void Browse(int field, const FileChooserSpec& chooser, const std::string& startPath) {
    const std::string chosen = platform::ChooseFile(chooser.title, startPath, chooser.pattern);
    // An empty choice leaves the field's text alone instead of wiping a path already there.
    if (!chosen.empty()) platform::SetControlText(window_.Control(field), chosen);
  }

  // Opens in the folder of the IDE path, with no name preselected.
  void BrowseIdeExe() { Browse(IdeExeField, kIdeExeChooser, FolderPart(Text(IdeExeField))); }
  void BrowseToolsFile() { Browse(ToolsFileField, kToolsFileChooser, Text(ToolsFileField)); }
  void BrowseThemeFile() { Browse(ThemeFileField, kThemeFileChooser, Text(ThemeFileField)); }

  void Install() {
    // On 0 InstallIntegration has already shown its own error box, so nothing is added here and
    // the paths stay in the fields to be corrected.
    if (!InstallIntegration(Text(IdeExeField), Text(ToolsFileField), Text(ThemeFileField))) return;
    installed_ = 1;
    window_.Close();
  }

  // On the IDE of the PureBasic.exe field alone: the other two name what is installed, not what
  // is there to remove.
  void Uninstall() {
    if (!UninstallIntegration(Text(IdeExeField))) return;
    installed_ = 1;
    window_.Close();
  }

  void Cancel() { window_.Close(); }

  // Labels and fields run nothing.
  static constexpr platform::WindowAction<SetupAssistantState> kActions[] = {
      {IdeExeBrowse, &SetupAssistantState::BrowseIdeExe},
      {ToolsFileBrowse, &SetupAssistantState::BrowseToolsFile},
      {ThemeFileBrowse, &SetupAssistantState::BrowseThemeFile},
      {UninstallButton, &SetupAssistantState::Uninstall},
      {InstallButton, &SetupAssistantState::Install},
      {CancelButton, &SetupAssistantState::Cancel},
  };

  platform::FixedWindow window_;
  SetupAssistantFocus focus_;
  // Run's result: 1 after a successful removal as well as an installation, and still 0 when the
  // window closes any other way.
  int installed_ = 0;
};

}  // namespace

int SetupAssistant(SetupAssistantFocus focus) {
  SetupAssistantState state(focus);
  return state.Run();
}

}  // namespace ferrovane
