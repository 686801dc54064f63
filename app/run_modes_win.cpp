#include "app/run_modes_win.h"

#include "app/startup.h"
#include "git/git_operations.h"
#include "git/repo_resolution.h"
#include "git/repo_resolution_win.h"
#include "integration/setup_assistant.h"
#include "platform/message_box_win.h"
#include "platform/standard_output_win.h"
#include "platform/system_win.h"
#include "settings/settings_store.h"
#include "ui/main_window.h"

namespace ferrovane {
namespace {

constexpr char kDefaultCommitMessage[] = "update";
constexpr char kFirstRunQuestion[] =
    "Aucun paramètre détecté.\nSouhaitez-vous installer l’intégration IDE (outils + thème) maintenant ?";

}  // namespace

void RunCommandLineOperation(const StartupValues& values) {
  const CommandLineOptions& options = values.options;
  StoredDefaults defaults;
  LoadSettings(values.settingsFile, defaults);
  if (!options.Remote.empty()) defaults.remote = options.Remote;
  if (!options.Branch.empty()) defaults.branch = options.Branch;

  bool stopped = false;
  const std::string folder = RepoTopLevel(RepoFolder(values), &stopped);
  if (stopped) return;  // the user stopped the lookup: the operation is not to run either

  switch (values.mode) {
    case RunMode::Status: {
      std::string status;
      if (GitStatus(folder, status)) platform::WriteStandardOutput(status + "\r\n");
      break;
    }
    case RunMode::Init:
      GitInit(folder, defaults.branch);
      break;
    case RunMode::Commit:
      GitCommit(folder, options.Message.empty() ? kDefaultCommitMessage : options.Message, options.Push ? 1 : 0,
                defaults.remote, defaults.branch);
      break;
    case RunMode::Push:
      GitPush(folder, defaults.remote, defaults.branch);
      break;
    case RunMode::Pull:
      GitPull(folder, defaults.remote, defaults.branch);
      break;
    case RunMode::FirstRun:
    case RunMode::Window:
      break;
  }
}

std::string RepoFolder(const StartupValues& values) {
  const CommandLineOptions& options = values.options;
  if (options.Repo.empty()) return DefaultRepoFolder(options.Folder);
  return RepoOptionFolder(options.Repo, options.RepoIsProject, platform::IsFile);
}

bool IsInteractive(RunMode mode) { return mode == RunMode::FirstRun || mode == RunMode::Window; }

InteractiveStart::InteractiveStart(const StartupValues& values) : values_(values) {
  if (values.mode == RunMode::Window) topLevel_.emplace(RepoFolder(values));
  libraries_.emplace();
}

// The folder as it stands: the window finds the repository's top level itself.
StartedTopLevel& InteractiveStart::TopLevel() {
  if (!topLevel_) topLevel_.emplace(RepoFolder(values_));
  return *topLevel_;
}

void RunInteractive(const StartupValues& values, InteractiveStart& started) {
  // Yes leads to the assistant and then to the end; anything else to the window.
  if (values.mode == RunMode::FirstRun &&
      platform::ShowMessage(kProgramTitle, kFirstRunQuestion, platform::MessageKind::Question)) {
    SetupAssistant();
    return;
  }
  MainWindow(started.TopLevel(), values.settingsFile);
}

}  // namespace ferrovane
