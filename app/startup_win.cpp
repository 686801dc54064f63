#include "app/startup_win.h"

#include "app/command_line.h"
#include "app/run_modes_win.h"
#include "app/startup.h"
#include "git/git_commands.h"
#include "git/git_runner.h"
#include "platform/message_box_win.h"
#include "platform/system_win.h"

namespace ferrovane {

bool CheckGitPresent() {
  GitCall call;
  call.Args = kVersionArgs;
  RunGit(call);
  if (LooksLikeGitVersion(call.ExitCode, call.Output)) return true;
  platform::ShowMessage(kProgramTitle, kGitMissingWarning, platform::MessageKind::Warning);
  return false;
}

void RunProgram() {
  CheckGitPresent();  // the program goes on either way; later git runs report their own failures

  const std::string settingsFolder = SettingsFolderFor(platform::DocumentsFolder());
  if (!platform::IsDirectory(settingsFolder)) platform::CreateOneFolder(settingsFolder);

  StartupValues values;
  values.settingsFile = SettingsFileFor(settingsFolder);
  values.parameters = ProgramParameters(platform::CommandLine());
  values.options = ParseParameters(values.parameters);
  values.mode = ChooseRunMode(values.parameters, values.options);
  RunChosenMode(values);
}

}  // namespace ferrovane
