#include "app/startup_win.h"

#include "app/command_line.h"
#include "app/run_modes_win.h"
#include "app/startup.h"
#include "git/git_commands.h"
#include "git/git_runner.h"
#include "platform/message_box_win.h"
#include "platform/system_win.h"
#include "platform/window_libraries_win.h"

#include <functional>
#include <optional>

namespace ferrovane {

namespace {

// The check itself, with work to do while git answers. `stopped`, when given, tells whether the
// user stopped git (nothing is shown then).
bool CheckGitPresentWhile(const std::function<void()>& meanwhile, bool* stopped = nullptr) {
  GitCall call;
  call.Args = kVersionArgs;
  StartedGit run(call);
  meanwhile();
  FinishGitRuns({&run});
  if (stopped) *stopped = call.Cancelled;
  if (call.Cancelled) return false;
  if (LooksLikeGitVersion(call.ExitCode, call.Output)) return true;
  platform::ShowMessage(kProgramTitle, GitMissingWarning(), platform::MessageKind::Warning);
  return false;
}

}  // namespace

bool CheckGitPresent() {
  return CheckGitPresentWhile([] {});
}

void RunProgram() {
  StartupValues values;
  values.parameters = ProgramParameters(platform::CommandLine());
  values.options = ParseParameters(values.parameters);
  values.mode = ChooseRunMode(values.parameters, values.options);

  // A window needs the common controls, whose start (under Wine, the display driver's) takes
  // longer than git's answer: it is made while git answers. The window's own first git run,
  // the top-level lookup, goes on meanwhile too (the first start asks its question first).
  std::optional<platform::WindowLibraries> libraries;
  std::optional<StartedTopLevel> windowTopLevel;
  const bool interactive = values.mode == RunMode::FirstRun || values.mode == RunMode::Window;
  // The program goes on either way, unless the user stopped the check; later git runs report
  // their own failures.
  bool stopped = false;
  CheckGitPresentWhile(
      [&] {
        if (values.mode == RunMode::Window) windowTopLevel.emplace(RepoFolder(values));
        if (interactive) libraries.emplace();
      },
      &stopped);
  if (stopped) return;

  const std::string settingsFolder = SettingsFolderFor(platform::DocumentsFolder());
  if (!platform::IsDirectory(settingsFolder)) platform::CreateOneFolder(settingsFolder);
  values.settingsFile = SettingsFileFor(settingsFolder);
  RunChosenMode(values, windowTopLevel);
}

}  // namespace ferrovane
