#include "ui/main_window.h"

#include <optional>
#include <vector>

#include "base/ascii_text.h"
#include "git/branch_listing.h"
#include "git/diff_model.h"
#include "git/git_commands.h"
#include "git/git_operations.h"
#include "git/repo_resolution_win.h"
#include "platform/choosers_win.h"
#include "platform/controls_win.h"
#include "platform/fixed_window_win.h"
#include "platform/message_box_win.h"
#include "platform/open_window_win.h"
#include "platform/text_win.h"
#include "settings/settings_store.h"
#include "ui/branches_window.h"
#include "ui/conflicts_window.h"
#include "ui/history_window_win.h"
#include "ui/diff_window.h"
#include "ui/diff_window_win.h"
#include "ui/main_window_layout.h"
#include "ui/status_list_win.h"

namespace ferrovane {
namespace {

using platform::MessageKind;

class MainWindowState {
 public:
  explicit MainWindowState(std::string settingsPath) : settingsPath_(std::move(settingsPath)) {}

  // The opening, in the order the user sees it, then the window's events until it is closed.
  int Run(WindowStart& start, StartupCheck& check) {
    StoredDefaults defaults;
    LoadSettings(settingsPath_, defaults);
    remote_ = defaults.remote;
    branch_ = storedBranch_ = defaults.branch;
    // The runs started before anything else; the window is built hidden while they go on, and
    // the status lines go into its list as git writes them.
    const bool built = Build();
    if (built) start.StatusRun().StreamOutput([this](std::string&& text) { AppendToStatusList(window_, text); });
    // Before the window shows: the check's answer (its warning comes first) and the top level.
    const std::optional<std::string> topLevel = start.AwaitTopLevel(check, false);
    if (!topLevel || !built) {
      start.FinishOthers();
      return 0;
    }
    repoFolder_ = *topLevel;
    platform::SetControlText(Control(RepoField), repoFolder_);
    window_.Show();
    ShowBranchesAndStatus(start);
    platform::RunWindowActions(window_, *this, kActions);
    return 1;
  }

 private:
  HWND Control(int number) const { return window_.Control(number); }
  std::string Text(int number) const { return platform::ControlText(Control(number)); }

  // The window, hidden, with its controls, their first texts and their tips. False when it
  // cannot be made.
  bool Build() {
    if (!window_.OpenHidden(kMainWindowTitle, kMainWindowWidth, kMainWindowHeight)) return false;
    for (const ControlSpec& entry : kMainWindowControls) {
      window_.AddControl(entry);
      if (entry.number == PushAfterCheck) platform::SetChecked(Control(PushAfterCheck), true);
    }
    platform::SetControlText(Control(RemoteField), remote_);
    for (const ToolTipSpec& tip : kMainWindowToolTips) window_.SetToolTip(tip.number, tip.text);
    window_.ActivateLinesOf(StatusList);
    return true;
  }

  // The branch listing and the status, which ran beside the rest, finished while the window
  // waits.
  void ShowBranchesAndStatus(WindowStart& start) {
    platform::BusyWindowGuard busy;
    GitCall& status = start.status;
    GitCall& branchList = start.branches;
    // Started before the window showed, with no owner; what follows of them (a stop's question,
    // the trust, the runs made again) belongs to the window, shown now.
    status.OwnerWindow = branchList.OwnerWindow = window_.Hwnd();
    // A repository that git refuses as another user's: once trusted, both run again.
    FinishStatus(
        status, [&] { start.FinishOthers(); },
        [&] {
          StartedGit again(status);
          StartedGit branchRun(branchList);
          again.StreamOutput([this](std::string&& text) { AppendToStatusList(window_, text); });
          FinishGitRuns({&branchRun, &again});
        });
    ShowBranches(branchList);
    if (!GitStatusOutcome(status)) window_.ClearList(StatusList);  // a failed status wrote nothing worth showing
  }

  // The chooser refilled from a finished branch listing, with the branch the repository is on
  // selected, or the stored one when HEAD names none of the listed branches.
  void ShowBranches(const GitCall& branchList) {
    BranchesFrom(branchList, branches_);
    ShowBranches();
  }
  void ShowBranches() {
    platform::FillDropDown(Control(BranchChooser), branches_.names);
    const std::string& selected = branches_.current.empty() ? storedBranch_ : branches_.current;
    if (!selected.empty()) platform::SelectByName(Control(BranchChooser), selected);
  }

  void ReadFolder() { repoFolder_ = Text(RepoField); }
  void ReadRemoteAndBranch() {
    remote_ = Text(RemoteField);
    branch_ = Text(BranchChooser);
  }

  // The buttons' actions.
  void Browse() {
    const std::string chosen = platform::ChooseFolder(kRepoChooserTitle, repoFolder_);
    if (chosen.empty()) return;
    ForgetFolderNobodyNamed();  // chosen by the user, whichever folder it is
    repoFolder_ = chosen;
    platform::SetControlText(Control(RepoField), repoFolder_);
    ListBranches(repoFolder_, window_.Hwnd(), branches_);
    ShowBranches();
  }

  // The status and, beside it, the branches, so that the chooser follows the branch the
  // repository is on now; on a failed status its box, and the list as it was.
  void Refresh() {
    ReadFolder();
    GitCall status = StatusCall(repoFolder_);
    GitCall branchList = BranchListCall(repoFolder_);
    status.OwnerWindow = branchList.OwnerWindow = window_.Hwnd();
    auto run = [&] {
      StartedGit statusRun(status);
      StartedGit branchRun(branchList);
      FinishGitRuns({&statusRun, &branchRun});
    };
    FinishStatus(status, run, run);  // a repository of another user's: once trusted, both again
    ShowBranches(branchList);
    if (GitStatusOutcome(status)) FillStatusList(window_, status.Output);
  }

  void Init() {
    ReadFolder();
    ReadRemoteAndBranch();
    GitInit(repoFolder_, window_.Hwnd(), branch_);
  }

  void SaveDefaults() {
    ReadRemoteAndBranch();
    if (SaveSettings(settingsPath_, remote_, branch_)) {
      storedBranch_ = branch_;
      platform::ShowMessage(kPreferencesTitle, kDefaultsSaved, MessageKind::Information);
    } else {
      platform::ShowMessage(kPreferencesTitle, kDefaultsNotSaved, MessageKind::Error);
    }
  }

  void Commit() {
    ReadFolder();
    ReadRemoteAndBranch();
    const std::string message = Text(MessageField);
    if (Trim(message, kSpaces).empty()) {  // tabs count as text
      platform::ShowMessage(kCommitRefusedTitle, kCommitMessageMissing, MessageKind::Warning);
      return;
    }
    const int pushAfter = platform::IsChecked(Control(PushAfterCheck)) ? 1 : 0;
    bool conflicts = false;
    GitCommit(repoFolder_, window_.Hwnd(), message, pushAfter, remote_, branch_, nullptr, nullptr, &conflicts);
    if (conflicts) OfferConflictsWindow(repoFolder_, window_.Hwnd(), [this] { Refresh(); });
  }

  void Push() {
    ReadFolder();
    ReadRemoteAndBranch();
    GitPush(repoFolder_, window_.Hwnd(), remote_, branch_);
  }

  void Pull() {
    ReadFolder();
    ReadRemoteAndBranch();
    bool conflicts = false;
    GitPull(repoFolder_, window_.Hwnd(), remote_, branch_, nullptr, &conflicts);
    if (conflicts) Conflicts();
  }

  // The conflicts window, owned by this one; the status again after each of its runs.
  void Conflicts() {
    ConflictsWindow(repoFolder_, window_.Hwnd(), [this] { Refresh(); });
  }

  // The branches window, owned by this one; after each change of branch the status and the
  // chooser again (Refresh), the chooser naming the branch HEAD names.
  void Branches() {
    ReadFolder();
    BranchesWindow(repoFolder_, window_.Hwnd(), [this](const std::string&) { Refresh(); });
  }

  // The history of the repository of the folder field, in a window of its own over this one.
  void History() {
    ReadFolder();
    ShowHistoryWindow(repoFolder_, window_.Hwnd());
  }

  // The change of the status list's focused line, in the diff window.
  void ShowDiff() {
    const HWND list = Control(StatusList);
    const int line = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    const platform::ListLines& lines = window_.LinesOf(StatusList);
    if (line < 0 || static_cast<size_t>(line) >= lines.Count()) return;
    const std::string text = platform::ToUtf8(lines.Line(static_cast<size_t>(line)));
    // A file left in conflict by a pull: the conflicts window, where it is resolved.
    if (IsConflictCode(std::string_view(text).substr(0, 2))) {
      Conflicts();
      return;
    }
    const std::string path = PathOfStatusLine(text);
    if (!path.empty()) ShowDiffWindow(repoFolder_, path, window_.Hwnd());
  }

  // Labels, fields, the check box and the chooser run nothing; the list, a double click or Enter
  // on a line.
  static constexpr platform::WindowAction<MainWindowState> kActions[] = {
      {RepoBrowse, &MainWindowState::Browse},         {RefreshButton, &MainWindowState::Refresh},
      {InitButton, &MainWindowState::Init},           {SaveDefaultsButton, &MainWindowState::SaveDefaults},
      {CommitButton, &MainWindowState::Commit},       {PushButton, &MainWindowState::Push},
      {PullButton, &MainWindowState::Pull},           {BranchesButton, &MainWindowState::Branches},
      {StatusList, &MainWindowState::ShowDiff},       {HistoryButton, &MainWindowState::History},
  };

  std::string settingsPath_;
  std::string repoFolder_;
  std::string remote_;
  std::string branch_;
  std::string storedBranch_;  // read at opening, or saved since
  BranchListing branches_;
  platform::FixedWindow window_;
};

}  // namespace

int MainWindow(WindowStart& start, StartupCheck& check, const std::string& settingsPath) {
  MainWindowState state(settingsPath);
  return state.Run(start, check);
}

}  // namespace ferrovane
