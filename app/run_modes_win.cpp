#include "app/run_modes_win.h"

#include "app/startup.h"
#include "git/git_operations.h"
#include "git/git_runner.h"
#include "git/repo_resolution.h"
#include "git/repo_resolution_win.h"
#include "integration/setup_assistant.h"
#include "platform/message_box_win.h"
#include "platform/standard_output_win.h"
#include "platform/system_win.h"
#include "settings/settings_store.h"
#include "base/path_parts.h"
#include "platform/files_win.h"
#include "ui/diff_window.h"
#include "ui/diff_window_win.h"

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
               const StoredDefaults& defaults, StartupCheck* check = nullptr, const ChosenFiles* chosen = nullptr) {
  GitCommit(folder, kNoOwnerWindow, message.empty() ? kDefaultCommitMessage : message, options.Push ? 1 : 0,
            defaults.remote, defaults.branch, check, chosen);
}

// --commit with --ask-message: the commit window asks, then the commit runs as --commit's.
void RunAskedCommit(const StartupValues& values, InteractiveStart& started, StartupCheck& check) {
  const CommandLineOptions& options = values.options;
  const StoredDefaults defaults = OperationDefaults(values);
  const CommitAnswer answer =
      AskForCommit(*started.commit, check, {options.Push, defaults.remote, defaults.branch, options.Message});
  switch (answer.choice) {
    case CommitAnswer::Choice::Commit:
      RunCommit(answer.folder, answer.message, options, defaults, nullptr,
                answer.chosen ? &*answer.chosen : nullptr);
      break;
    case CommitAnswer::Choice::PushOnly:
      GitPush(answer.folder, kNoOwnerWindow, defaults.remote, defaults.branch);
      break;
    case CommitAnswer::Choice::Nothing:
      break;
  }
}

// --init: git init at the top level of the repository that holds the folder, if any (asked of
// git beside the check), else in the folder itself.
void RunInit(const std::string& folder, const std::string& branch, StartupCheck& check) {
  GitCall lookup = TopLevelCall(folder);
  {
    StartedGit run(lookup);
    if (!FinishBesideCheck(run, &check)) return;
  }
  if (lookup.Cancelled) return;  // the user stopped the lookup: the operation is not to run either
  GitInit(TopLevelFrom(lookup, folder), kNoOwnerWindow, branch);
}

// --diff: the change of the file that --project (or --repo) names, in its own folder. A file
// that is gone from the disk (deleted since the last commit) is named all the same.
void RunDiff(const StartupValues& values, StartupCheck& check) {
  const std::string& named = values.options.Repo;
  const std::string name = FileNamePart(named);
  if (name.empty() || platform::GetPathInfo(named).kind == platform::PathInfo::Kind::Folder) {
    if (!check.Settle()) return;
    platform::ShowMessage(kDiffBoxTitle, NoChangeText(name.empty() ? named : name), platform::MessageKind::Information);
    return;
  }
  const std::string folder = FolderPart(named);
  ShowFileDiff(folder.empty() ? RepoFolder(values) : folder, name, check);
}

}  // namespace

void RunCommandLineOperation(const StartupValues& values, StartupCheck& check) {
  const CommandLineOptions& options = values.options;
  const StoredDefaults defaults = OperationDefaults(values);
  // git finds the repository from any folder of it: the operations run in the folder given.
  const std::string folder = RepoFolder(values);

  switch (values.mode) {
    case RunMode::Status: {
      std::string status;
      if (GitStatus(folder, kNoOwnerWindow, status, &check)) platform::WriteStandardOutput(status + "\r\n");
      break;
    }
    case RunMode::Init:
      RunInit(folder, defaults.branch, check);
      break;
    case RunMode::Commit:
      RunCommit(folder, options.Message, options, defaults, &check);
      break;
    case RunMode::Push:
      GitPush(folder, kNoOwnerWindow, defaults.remote, defaults.branch, &check);
      break;
    case RunMode::Pull:
      GitPull(folder, kNoOwnerWindow, defaults.remote, defaults.branch, &check);
      break;
    case RunMode::FirstRun:
    case RunMode::Window:
    case RunMode::AskedCommit:
    case RunMode::Diff:
      break;
  }
}

std::string RepoFolder(const StartupValues& values) {
  const CommandLineOptions& options = values.options;
  if (options.Repo.empty()) return DefaultRepoFolder(options.Folder);
  return RepoOptionFolder(options.Repo, options.RepoIsProject, platform::IsFile);
}

bool IsInteractive(RunMode mode) {
  return mode == RunMode::FirstRun || mode == RunMode::Window || mode == RunMode::AskedCommit ||
         mode == RunMode::Diff;
}

InteractiveStart::InteractiveStart(const StartupValues& values, StartupCheck& check) {
  // The window's runs start the check themselves; the first run's question waits for it alone.
  if (values.mode == RunMode::Window) main.emplace(RepoFolder(values), check);
  if (values.mode == RunMode::AskedCommit) commit.emplace(RepoFolder(values), check);
  if (values.mode == RunMode::FirstRun) check.Start();
  libraries_.emplace();
}

void RunInteractive(const StartupValues& values, InteractiveStart& started, StartupCheck& check) {
  if (values.mode == RunMode::AskedCommit) {
    RunAskedCommit(values, started, check);
    return;
  }
  if (values.mode == RunMode::Diff) {
    RunDiff(values, check);
    return;
  }
  if (values.mode == RunMode::FirstRun) {
    if (!check.Settle()) return;
    // Yes leads to the assistant and then to the end; anything else to the window.
    if (platform::ShowMessage(kProgramTitle, kFirstRunQuestion, platform::MessageKind::Question)) {
      SetupAssistant();
      return;
    }
    started.main.emplace(RepoFolder(values), check);
  }
  MainWindow(*started.main, check, values.settingsFile);
}

}  // namespace ferrovane
