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
#include "ui/commit_window.h"
#include "ui/main_window.h"

namespace ferrovane {
namespace {

constexpr char kDefaultCommitMessage[] = "update";
constexpr char kFirstRunQuestion[] =
    "Aucun paramètre détecté.\nSouhaitez-vous installer l’intégration IDE (outils + thème) maintenant ?";

// The stored remote and branch, unless the command line names others.
StoredDefaults OperationDefaults(const StartupValues& values) {
  const CommandLineOptions& options = values.options;
  StoredDefaults defaults;
  LoadSettings(values.settingsFile, defaults);
  if (!options.Remote.empty()) defaults.remote = options.Remote;
  if (!options.Branch.empty()) defaults.branch = options.Branch;
  return defaults;
}

// The commit of --commit, whether its message came from the command line or the commit window.
void RunCommit(const std::string& folder, const std::string& message, const CommandLineOptions& options,
               const StoredDefaults& defaults) {
  GitCommit(folder, message.empty() ? kDefaultCommitMessage : message, options.Push ? 1 : 0, defaults.remote,
            defaults.branch);
}

// --commit with --ask-message: the commit window asks, then the commit runs as --commit's.
void RunAskedCommit(const StartupValues& values, InteractiveStart& started) {
  const CommandLineOptions& options = values.options;
  const StoredDefaults defaults = OperationDefaults(values);
  const CommitAnswer answer =
      AskForCommit(started.TopLevel(), {options.Push, defaults.remote, defaults.branch, options.Message});
  switch (answer.choice) {
    case CommitAnswer::Choice::Commit:
      RunCommit(answer.folder, answer.message, options, defaults);
      break;
    case CommitAnswer::Choice::PushOnly:
      GitPush(answer.folder, defaults.remote, defaults.branch);
      break;
    case CommitAnswer::Choice::Nothing:
      break;
  }
}

}  // namespace

void RunCommandLineOperation(const StartupValues& values) {
  const CommandLineOptions& options = values.options;
  const StoredDefaults defaults = OperationDefaults(values);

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
      RunCommit(folder, options.Message, options, defaults);
      break;
    case RunMode::Push:
      GitPush(folder, defaults.remote, defaults.branch);
      break;
    case RunMode::Pull:
      GitPull(folder, defaults.remote, defaults.branch);
      break;
    case RunMode::FirstRun:
    case RunMode::Window:
    case RunMode::AskedCommit:
      break;
  }
}

std::string RepoFolder(const StartupValues& values) {
  const CommandLineOptions& options = values.options;
  if (options.Repo.empty()) return DefaultRepoFolder(options.Folder);
  return RepoOptionFolder(options.Repo, options.RepoIsProject, platform::IsFile);
}

bool IsInteractive(RunMode mode) {
  return mode == RunMode::FirstRun || mode == RunMode::Window || mode == RunMode::AskedCommit;
}

InteractiveStart::InteractiveStart(const StartupValues& values) : values_(values) {
  if (values.mode == RunMode::Window || values.mode == RunMode::AskedCommit) topLevel_.emplace(RepoFolder(values));
  libraries_.emplace();
}

// The folder as it stands: the window finds the repository's top level itself.
StartedTopLevel& InteractiveStart::TopLevel() {
  if (!topLevel_) topLevel_.emplace(RepoFolder(values_));
  return *topLevel_;
}

void RunInteractive(const StartupValues& values, InteractiveStart& started) {
  if (values.mode == RunMode::AskedCommit) {
    RunAskedCommit(values, started);
    return;
  }
  // Yes leads to the assistant and then to the end; anything else to the window.
  if (values.mode == RunMode::FirstRun &&
      platform::ShowMessage(kProgramTitle, kFirstRunQuestion, platform::MessageKind::Question)) {
    SetupAssistant();
    return;
  }
  MainWindow(started.TopLevel(), values.settingsFile);
}

}  // namespace ferrovane
