#include "ui/main_window.h"

#include <vector>

#include "git/branch_listing.h"
#include "git/git_operations.h"
#include "git/repo_resolution_win.h"
#include "platform/choosers_win.h"
#include "platform/message_box_win.h"
#include "platform/window_win.h"
#include "settings/settings_store.h"
#include "ui/main_window_layout.h"
#include "ui/status_list_win.h"

namespace ferrovane {
namespace {

using platform::MessageKind;

class MainWindowState {
 public:
  explicit MainWindowState(std::string settingsPath) : settingsPath_(std::move(settingsPath)) {}

  int Run(StartedTopLevel& topLevel) {
    StoredDefaults defaults;
    LoadSettings(settingsPath_, defaults);
    remote_ = defaults.remote;
    branch_ = defaults.branch;

    // The top level was looked up while the program started. The status, git's longest run,
    // starts as soon as the folder is known, and the window is built while it runs; the branch
    // listing, which does not depend on it, runs beside it. The status lines go into the list
    // as git writes them.
    repoFolder_ = topLevel.Finish();
    GitCall status = StatusCall(repoFolder_);
    StartedGit statusRun(status);
    if (!Build()) {
      FinishGitRuns({&statusRun});
      return 0;
    }
    {
      platform::BusyWindowGuard busy;
      GitCall branchList = BranchListCall(repoFolder_);
      StartedGit branchRun(branchList);
      statusRun.StreamOutput([this](std::string&& text) { AppendToStatusList(window_, text); });
      FinishGitRuns({&branchRun, &statusRun});
      BranchesFrom(branchList, branchNames_);
      platform::FillDropDown(Control(BranchChooser), branchNames_);
      if (!branch_.empty()) platform::SelectByName(Control(BranchChooser), branch_);
      // A failed status wrote nothing worth showing: the list stays as it was, empty.
      if (!GitStatusOutcome(status)) window_.ClearList(StatusList);
    }

    for (;;) {
      const platform::WindowEvent event = window_.WaitForEvent();
      if (event.kind == platform::WindowEvent::Kind::Close) return 1;
      // A click on the check box or a label is no action: the input that follows must not be
      // dropped.
      if (!IsAction(event.control)) continue;
      platform::BusyWindowGuard busy;
      Act(event.control);
    }
  }

 private:
  HWND Control(int number) const { return window_.Control(number); }

  // The window with its controls, their first texts and their tips. False when it cannot open.
  bool Build() {
    if (!window_.Open(kMainWindowTitle, kMainWindowWidth, kMainWindowHeight)) return false;
    for (const ControlSpec& entry : kMainWindowControls) {
      window_.AddControl(entry);
      if (entry.number == PushAfterCheck) platform::SetChecked(Control(PushAfterCheck), true);
    }
    platform::SetControlText(Control(RepoField), repoFolder_);
    platform::SetControlText(Control(RemoteField), remote_);
    for (const ToolTipSpec& tip : kMainWindowToolTips) window_.SetToolTip(tip.number, tip.text);
    return true;
  }
  std::string Text(int number) const { return platform::ControlText(Control(number)); }

  void FillBranchChooser(const std::string& folder) {
    ListBranches(folder, branchNames_);
    platform::FillDropDown(Control(BranchChooser), branchNames_);
  }

  void Refresh() {
    std::string status;
    if (GitStatus(repoFolder_, status)) FillStatusList(window_, status);
  }

  void ReadRemoteAndBranch() {
    remote_ = Text(RemoteField);
    branch_ = Text(BranchChooser);
  }

  static bool IsAction(int control) {
    switch (control) {
      case RepoBrowse:
      case RefreshButton:
      case InitButton:
      case SaveDefaultsButton:
      case CommitButton:
      case PushButton:
      case PullButton:
        return true;
      default:
        return false;  // labels, fields, the list, the check box and the chooser run nothing
    }
  }

  void Act(int control) {
    switch (control) {
      case RepoBrowse: {
        const std::string chosen = platform::ChooseFolder(kRepoChooserTitle, repoFolder_);
        if (chosen.empty()) return;
        repoFolder_ = chosen;
        platform::SetControlText(Control(RepoField), repoFolder_);
        FillBranchChooser(repoFolder_);
        return;
      }
      case RefreshButton:
        repoFolder_ = Text(RepoField);
        Refresh();
        return;
      case InitButton:
        repoFolder_ = Text(RepoField);
        GitInit(repoFolder_);
        return;
      case SaveDefaultsButton:
        ReadRemoteAndBranch();
        if (SaveSettings(settingsPath_, remote_, branch_)) {
          platform::ShowMessage(kPreferencesTitle, kDefaultsSaved, MessageKind::Information);
        } else {
          platform::ShowMessage(kPreferencesTitle, kDefaultsNotSaved, MessageKind::Error);
        }
        return;
      case CommitButton: {
        repoFolder_ = Text(RepoField);
        ReadRemoteAndBranch();
        const std::string message = Text(MessageField);
        if (IsBlankCommitMessage(message)) {
          platform::ShowMessage(kCommitRefusedTitle, kCommitMessageMissing, MessageKind::Warning);
          return;
        }
        GitCommit(repoFolder_, message, platform::IsChecked(Control(PushAfterCheck)) ? 1 : 0, remote_, branch_);
        return;
      }
      case PushButton:
      case PullButton:
        repoFolder_ = Text(RepoField);
        ReadRemoteAndBranch();
        if (control == PushButton) {
          GitPush(repoFolder_, remote_, branch_);
        } else {
          GitPull(repoFolder_, remote_, branch_);
        }
        return;
      default:
        return;
    }
  }

  std::string settingsPath_;
  std::string repoFolder_;
  std::string remote_;
  std::string branch_;
  std::vector<std::string> branchNames_;
  platform::FixedWindow window_;
};

}  // namespace

int MainWindow(StartedTopLevel& topLevel, const std::string& settingsPath) {
  MainWindowState state(settingsPath);
  return state.Run(topLevel);
}

}  // namespace ferrovane
