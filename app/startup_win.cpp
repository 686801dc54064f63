#include "app/startup_win.h"

#include "app/command_line.h"
#include "app/run_modes_win.h"
#include "app/startup.h"
#include "git/git_commands.h"
#include "git/git_location.h"
#include "git/git_runner.h"
#include "platform/message_box_win.h"
#include "platform/system_win.h"
#include "platform/window_libraries_win.h"
#include "ui/askpass_window.h"

#include <functional>
#include <optional>

namespace ferrovane {

namespace {

// The check itself, with work to do while git answers. `stopped`, when given, tells whether the
// user stopped git (nothing is shown then).
bool CheckGitPresentWhile(const std::function<void()>& meanwhile, bool* stopped = nullptr) {
  GitCall call{VersionCommand()};
  StartedGit run(call);
  meanwhile();
  FinishGitRuns({&run});
  if (stopped) *stopped = call.Cancelled;
  if (call.Cancelled) return false;
  if (LooksLikeGitVersion(call.ExitCode, call.Output)) return true;
  platform::ShowMessage(kProgramTitle, GitMissingWarning(GitExePath()), platform::MessageKind::Warning);
  return false;
}

}  // namespace

bool CheckGitPresent() {
  return CheckGitPresentWhile([] {});
}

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

  // The program goes on either way, unless the user stopped the check; later git runs report
  // their own failures.
  bool stopped = false;
  std::optional<InteractiveStart> interactive;
  CheckGitPresentWhile(
      [&] {
        if (IsInteractive(values.mode)) interactive.emplace(values);
      },
      &stopped);
  if (stopped) return 0;

  const std::string settingsFolder = SettingsFolderFor(platform::DocumentsFolder());
  if (!platform::IsDirectory(settingsFolder)) platform::CreateOneFolder(settingsFolder);
  values.settingsFile = SettingsFileFor(settingsFolder);
  if (interactive) {
    RunInteractive(values, *interactive);
  } else {
    RunCommandLineOperation(values);
  }
  return 0;
}

}  // namespace ferrovane
