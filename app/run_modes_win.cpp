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

// The folder as it stands: the window finds the repository's top level itself, unless that
// lookup has already been started.
void OpenMainWindow(const StartupValues& values, std::optional<StartedTopLevel>& topLevel) {
  if (!topLevel) topLevel.emplace(RepoFolder(values));
  MainWindow(*topLevel, values.settingsFile);
}

// One git operation, as the IDE's tool buttons ask for it.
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
      GitInit(folder);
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

}  // namespace

std::string RepoFolder(const StartupValues& values) {
  const CommandLineOptions& options = values.options;
  if (options.Repo.empty()) return DefaultRepoFolder(values.parameters);
  return RepoOptionFolder(options.Repo, options.RepoIsProject, platform::IsFile);
}

void RunChosenMode(const StartupValues& values, std::optional<StartedTopLevel>& windowTopLevel) {
  switch (values.mode) {
    case RunMode::FirstRun:
      // Yes leads to the assistant and then to the end; anything else to the window.
      if (platform::ShowMessage(kProgramTitle, kFirstRunQuestion, platform::MessageKind::Question)) {
        SetupAssistant();
      } else {
        OpenMainWindow(values, windowTopLevel);
      }
      break;
    case RunMode::Window:
      OpenMainWindow(values, windowTopLevel);
      break;
    case RunMode::Status:
    case RunMode::Init:
    case RunMode::Commit:
    case RunMode::Push:
    case RunMode::Pull:
      RunCommandLineOperation(values);
      break;
  }
}

}  // namespace ferrovane
