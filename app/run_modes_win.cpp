#include "app/run_modes_win.h"

#include "app/startup.h"
#include "git/current_branch.h"
#include "git/git_commands.h"
#include "git/git_operations.h"
#include "git/git_runner.h"
#include "git/repo_resolution.h"
#include "git/repo_resolution_win.h"
#include "integration/setup_assistant.h"
#include "platform/message_box_win.h"
#include "platform/standard_output_win.h"
#include "platform/system_win.h"
#include "settings/settings_store.h"
#include "ui/branches_window.h"
#include "ui/conflicts_window.h"
#include "ui/history_window_win.h"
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
  bool conflicts = false;
  GitCommit(folder, kNoOwnerWindow, message.empty() ? kDefaultCommitMessage : message, options.Push ? 1 : 0,
            defaults.remote, defaults.branch, check, chosen, &conflicts);
  if (conflicts) {
    // The command line has no window libraries of its own; the commit window's are in already.
    const platform::WindowLibraries libraries;
    OfferConflictsWindow(folder, kNoOwnerWindow);
  }
}

// --commit with --ask-message: the commit window asks, then the commit runs as --commit's.
void RunAskedCommit(const StartupValues& values, InteractiveStart& started, StartupCheck& check) {
  const CommandLineOptions& options = values.options;
  StoredDefaults defaults = OperationDefaults(values);
  if (options.Push && options.Branch.empty()) {
    // The window names the branch that the push will take: the current one, looked up once the
    // window's own runs have started, beside the check. A repository git refuses gives the stored
    // branch here; the window's status asks whether to trust it.
    WindowStart& start = *started.window;
    start.others.Wait();
    GitCall lookup(CurrentBranchCommand(kPushTitle), start.folder);
    {
      StartedGit run(lookup);
      if (!FinishBesideCheck(run, &check)) return;
    }
    if (lookup.Cancelled) return;
    defaults.branch = BranchToUse(lookup, defaults.branch);
  }
  const CommitAnswer answer =
      AskForCommit(*started.window, check, {options.Push, defaults.remote, defaults.branch, options.Message});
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

// The branch of a push or a pull: --branch when given (OperationDefaults has put it in place of
// the stored one); otherwise the repository's current branch, or the stored one when HEAD names
// none, which costs the operation one git run, its first. A remote that the operation refuses
// before running git is not worth it. Nothing when the user stopped the lookup.
std::optional<std::string> RemoteBranch(const std::string& folder, const StartupValues& values,
                                        const StoredDefaults& defaults, const char* title, StartupCheck& check) {
  if (!values.options.Branch.empty() || RefusedNameText(defaults.remote, {})) return defaults.branch;
  return CurrentBranchOr(title, folder, kNoOwnerWindow, defaults.branch, &check);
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
      GitInit(folder, kNoOwnerWindow, defaults.branch, &check);
      break;
    case RunMode::Commit: {
      StoredDefaults used = defaults;
      if (options.Push) {
        // Under the title of the operation's first box, as the add's own refusal would be.
        const std::optional<std::string> branch = RemoteBranch(folder, values, defaults, kAddTitle, check);
        if (!branch) break;
        used.branch = *branch;
      }
      RunCommit(folder, options.Message, options, used, &check);
      break;
    }
    case RunMode::Push:
      if (const auto branch = RemoteBranch(folder, values, defaults, kPushTitle, check))
        GitPush(folder, kNoOwnerWindow, defaults.remote, *branch, &check);
      break;
    case RunMode::Pull: {
      const auto branch = RemoteBranch(folder, values, defaults, kPullTitle, check);
      if (!branch) break;
      // A pull that stops on conflicts goes on in the conflicts window, after the pull's box.
      bool conflicts = false;
      GitPull(folder, kNoOwnerWindow, defaults.remote, *branch, &check, &conflicts);
      if (conflicts) {
        const platform::WindowLibraries libraries;
        ConflictsWindow(folder, kNoOwnerWindow);
      }
      break;
    }
    case RunMode::FirstRun:
    case RunMode::Window:
    case RunMode::AskedCommit:
    case RunMode::Uninstall:
    case RunMode::Branches:
    case RunMode::History:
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
         mode == RunMode::Uninstall || mode == RunMode::Branches || mode == RunMode::Diff ||
         mode == RunMode::History;
}

InteractiveStart::InteractiveStart(const StartupValues& values, StartupCheck& check) {
  // The window's runs start the check themselves; the first run's question waits for it alone.
  if (values.mode == RunMode::Window) window.emplace(RepoFolder(values), check, WindowRuns::StatusBranchesAndTop);
  if (values.mode == RunMode::AskedCommit) window.emplace(RepoFolder(values), check, WindowRuns::StatusAndTopLevel);
  if (values.mode == RunMode::History) window.emplace(RepoFolder(values), check, WindowRuns::TopLevelOnly);
  if (values.mode == RunMode::FirstRun || values.mode == RunMode::Uninstall || values.mode == RunMode::Branches)
    check.Start();
  libraries_.emplace();
}

void RunInteractive(const StartupValues& values, InteractiveStart& started, StartupCheck& check) {
  if (values.mode == RunMode::AskedCommit) {
    RunAskedCommit(values, started, check);
    return;
  }
  if (values.mode == RunMode::Uninstall) {
    if (check.Settle()) SetupAssistant(SetupAssistantFocus::Uninstall);
    return;
  }
  if (values.mode == RunMode::Branches) {
    if (check.Settle()) BranchesWindow(RepoFolder(values), kNoOwnerWindow);
    return;
  }
  if (values.mode == RunMode::Diff) {
    RunDiff(values, check);
    return;
  }
  if (values.mode == RunMode::History) {
    ShowHistory(*started.window, check);
    return;
  }
  if (values.mode == RunMode::FirstRun) {
    if (!check.Settle()) return;
    // Yes leads to the assistant and then to the end; anything else to the window.
    if (platform::ShowMessage(kProgramTitle, kFirstRunQuestion, platform::MessageKind::Question)) {
      SetupAssistant();
      return;
    }
    started.window.emplace(RepoFolder(values), check, WindowRuns::StatusBranchesAndTop);
  }
  MainWindow(*started.window, check, values.settingsFile);
}

}  // namespace ferrovane
