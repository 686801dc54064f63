#include "app/startup_win.h"

#include "app/command_line.h"
#include "app/run_modes_win.h"
#include "app/startup.h"
#include "git/startup_check_win.h"
#include "platform/system_win.h"
#include "platform/window_libraries_win.h"
#include "ui/askpass_window.h"

namespace ferrovane {

int RunProgram() {
  // git's or ssh's question, asked for them: nothing else runs, no git check, no settings.
  if (StartedAsAskpass()) {
    try {
      platform::WindowLibraries libraries;
      return RunAskpass();
    } catch (...) {
      return 1;  // no answer, and no box that git or ssh would wait behind
    }
  }
  StartupValues values;
  values.parameters = ProgramParameters(platform::CommandLine());
  values.options = ParseParameters(values.parameters);
  values.mode = ChooseRunMode(values.parameters, values.options);

  // The settings come before any git run: the operations read their defaults.
  const std::string settingsFolder = SettingsFolderFor(platform::DocumentsFolder());
  if (!platform::IsDirectory(settingsFolder)) platform::CreateOneFolder(settingsFolder);
  values.settingsFile = SettingsFileFor(settingsFolder);

  // The check of git starts beside the mode's first git run and is settled before the mode
  // shows anything; the program goes on whatever it says, unless the user stopped it. Later git
  // runs report their own failures.
  StartupCheck check;
  if (IsInteractive(values.mode)) {
    InteractiveStart started(values, check);
    RunInteractive(values, started, check);
  } else {
    RunCommandLineOperation(values, check);
  }
  return 0;
}

}  // namespace ferrovane
