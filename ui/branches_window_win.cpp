/*
 * Runs the branches window as a loop over its events, from the first listing to the close. Load
 * turns git's listing into lines_ and current_, ShowLines copies lines_ to the list control in the
 * same order, and Selected goes back from the selected row to its entry, so rows and entries must
 * stay in step. Switch, Create and Delete each run one git command; when it succeeds or is stopped
 * midway, Reload lists again and tells the caller, while a plain failure shows a box and leaves
 * the list as it was.
 */
#include "ui/branches_window.h"

#include <vector>

#include "base/ascii_text.h"
#include "git/branch_commands.h"
#include "git/current_branch.h"
#include "git/failure_causes.h"
#include "git/git_commands.h"
#include "git/git_operations.h"
#include "git/git_runner.h"
#include "git/git_text.h"
#include "platform/controls_win.h"
#include "platform/fixed_window_win.h"
#include "platform/foreground_win.h"
#include "platform/list_selection_win.h"
#include "platform/message_box_win.h"
#include "platform/open_window_win.h"
#include "platform/text_win.h"
#include "ui/branches_window_layout.h"

namespace ferrovane {
namespace {

using platform::MessageKind;
using platform::ShowMessage;
using platform::WindowEvent;

class BranchesWindowState {
 public:
  BranchesWindowState(std::string folder, HWND owner, const BranchesChanged& changed)
      : folder_(std::move(folder)), owner_(owner), changed_(changed) {}

  int Run() {
    // Listed before the window shows: a folder that is no repository gets the box alone.
    if (!Load()) return 0;
    // A window that cannot open gives 0 too, the same code as a failed listing.
    if (!window_.Open(kBranchesWindowTitle, kBranchesWindowWidth, kBranchesWindowHeight, owner_)) return 0;
    for (const ControlSpec& entry : kBranchesWindowControls) window_.AddControl(entry);
    // Needs the controls added just above: it fills the list, selects the current branch and sets
    // the first state of the buttons.
    ShowLines();
    // Started by the IDE's tool: the window comes in front of the IDE.
    if (!owner_) platform::BringToFront(window_.Hwnd());
    platform::FocusControl(Control(BranchesList));
    // The loop also ends when the window's handle is gone without a Close event having been seen.
    while (window_.Hwnd()) {
      const WindowEvent event = window_.WaitForEvent();
      if (event.kind == WindowEvent::Kind::Close || event.control == BranchesClose) break;
      if (event.kind == WindowEvent::Kind::Selection) {
        // A new selection changes nothing but the two buttons, so it goes back to waiting before
        // the busy guard below is made.
        UpdateButtons();
        continue;
      }
      platform::BusyWindowGuard busy;
      switch (event.control) {
        case BranchesSwitch:
          // The state set by UpdateButtons is checked here, and Switch looks at the selection
          // again itself, so neither depends on the other being right.
          if (platform::IsControlEnabled(Control(BranchesSwitch))) Switch();
          break;
        case BranchesCreate:
          Create();
          break;
        case BranchesDelete:
          if (platform::IsControlEnabled(Control(BranchesDelete))) Delete();
          break;
        default:
          break;
      }
    }
    // The disabled owner gets the activation back as the window closes (FixedWindow::Close).
    window_.Close();
    return 1;
  }

 private:
  HWND Control(int number) const { return window_.Control(number); }
  // The first Load runs before the window exists, so its git run and boxes belong to the caller's
  // window; later runs belong to this one.
  HWND Owner() const { return window_.Hwnd() ? window_.Hwnd() : owner_; }

  GitCall RunOwned(const GitCommand& command) {
    GitCall call{command, folder_};
    call.OwnerWindow = Owner();
    RunGit(call);
    return call;
  }

  // The branches as git lists them; before the first commit, the branch HEAD names, which git
  // lists nowhere else. False after the failure's box.
  bool Load() {
    GitCall call = RunOwned(BranchDetailsCommand());
    // The retry assigns to the same `call`, so the exit code, errors and output read below are
    // those of the last run.
    RetryTrusted(kBranchTitle, call, [&] { call = RunOwned(BranchDetailsCommand()); });
    // Returning here, before lines_ and current_ are touched, keeps the previous entries matching
    // the rows still shown when a later reload fails.
    if (call.ExitCode != 0) {
      ShowMessage(kBranchTitle, FailureText(kFailurePrefix, call.Errors), MessageKind::Error);
      return false;
    }
    lines_ = BranchLinesFrom(call.Output);
    // Cleared first, or the branch of the previous listing would remain when no line is marked
    // current, and the lookup below would be skipped.
    current_.clear();
    for (const BranchLine& line : lines_) {
      if (line.current) current_ = line.name;
    }
    if (current_.empty()) {
      // A branch without commits yet, which the listing of refs cannot show.
      const std::optional<std::string> name = CurrentBranchFrom(RunOwned(CurrentBranchCommand(kBranchTitle)));
      // Without a name, current_ stays empty and no line is current, which is what the caller is
      // then told.
      if (name) {
        current_ = *name;
        BranchLine unborn;
        unborn.name = *name;
        unborn.current = true;
        // The branch without commits becomes row 0 and is marked current, so it can be neither
        // switched to nor deleted from here.
        lines_.insert(lines_.begin(), unborn);
      }
    }
    return true;
  }

  // The list, with the line of `select` selected (the current branch when empty or gone).
  void ShowLines(const std::string& select = {}) {
    window_.ClearList(BranchesList);
    platform::ListLines& shown = window_.LinesOf(BranchesList);
    int selected = -1, current = -1;
    for (size_t i = 0; i < lines_.size(); ++i) {
      shown.Add(platform::ToWide(BranchLineText(lines_[i])));
      // The default empty `select` matches no named branch, so `selected` stays -1 and the current
      // branch's row is used below.
      if (lines_[i].name == select) selected = static_cast<int>(i);
      if (lines_[i].current) current = static_cast<int>(i);
    }
    window_.ShowMoreLines(BranchesList);
    platform::SelectLine(Control(BranchesList), selected >= 0 ? selected : current);
    // Called explicitly, so the buttons follow the new rows without waiting for a Selection event.
    UpdateButtons();
  }

  const BranchLine* Selected() const {
    const int line = platform::SelectedLine(Control(BranchesList));
    // The row number is checked against lines_ on both sides: -1 for no selection, or a row past
    // the end, gives null. The pointer is valid until Load next replaces lines_.
    return line >= 0 && static_cast<size_t>(line) < lines_.size() ? &lines_[static_cast<size_t>(line)] : nullptr;
  }

  void UpdateButtons() {
    const BranchLine* line = Selected();
    const BranchButtons buttons = BranchButtonsFor(line != nullptr, line && line->current);
    platform::EnableControl(Control(BranchesSwitch), buttons.switchEnabled);
    platform::EnableControl(Control(BranchesDelete), buttons.deleteEnabled);
  }

  // After a run that may have changed the branches: the list again, and the owner told.
  void Reload(const std::string& select = {}) {
    if (Load()) ShowLines(select);
    // The owner is told even when the listing failed; it then gets the branch name from the last
    // listing that worked.
    if (changed_) changed_(current_);
  }

  void ShowStopped(const char* title, const GitCall& call) {
    // A stopped command may have done part of its work, so the callers go on to Reload after this
    // warning instead of returning.
    ShowMessage(title, WithGitText(kFailurePrefix, call.Errors), MessageKind::Warning);
  }

  void Switch() {
    const BranchLine* line = Selected();
    if (!line || line->current) return;
    // A copy, because `line` points into lines_, which Reload replaces.
    const std::string name = line->name;  // one of git's own names
    platform::SetControlText(Control(BranchesInfo), "");
    const GitCall call = RunOwned(SwitchCommand(name));
    if (call.Cancelled) {
      ShowStopped(kSwitchTitle, call);
    } else if (call.ExitCode != 0) {
      // Files that the switch would overwrite get a text naming them; with none found in git's
      // errors, the general failure text is shown.
      const std::vector<std::string> files = OverwrittenFiles(call.Errors);
      ShowMessage(kSwitchTitle, files.empty() ? FailureText(kFailurePrefix, call.Errors) : OverwrittenText(files),
                  MessageKind::Error);
      return;  // git changed nothing
    } else {
      // Set before Reload, which rewrites the list and the buttons but not this line.
      platform::SetControlText(Control(BranchesInfo), CarriedAlongText(CarriedAlongCount(call.Output), name));
    }
    Reload();
  }

  void Create() {
    HWND field = Control(BranchesNewField);
    const std::string typed = platform::ControlText(field);
    std::string name = Trim(typed, kSpaces);
    if (name.empty()) {
      platform::FocusControl(field);
      return;
    }
    if (!IsValidBranchName(name)) {
      // The correction starts from the text as typed, not from the trimmed name; the user must
      // accept it before it replaces `name`.
      const std::optional<std::string> corrected = CorrectedBranchName(typed);
      if (!corrected) {
        ShowMessage(kNewBranchTitle, kFailurePrefix + (kBadBranchPrefix + ReplaceInvalidUtf8(name)), MessageKind::Error);
        platform::FocusControl(field);
        return;
      }
      if (!ShowMessage(kNewBranchTitle, CorrectionQuestion(name, *corrected), MessageKind::Question)) {
        platform::FocusControl(field);
        return;
      }
      name = *corrected;
    }
    platform::SetControlText(Control(BranchesInfo), "");
    const GitCall call = RunOwned(CreateBranchCommand(name));
    if (call.Cancelled) {
      ShowStopped(kSwitchTitle, call);
    } else if (call.ExitCode != 0) {
      ShowMessage(kSwitchTitle, FailureText(kFailurePrefix, call.Errors), MessageKind::Error);
      return;
    } else {
      // The field is emptied on success alone: after a failure or a stopped run, the typed name is
      // still there to try again.
      platform::SetControlText(field, "");
    }
    Reload();
  }

  void Delete() {
    const BranchLine* line = Selected();
    if (!line || line->current) return;
    const std::string name = line->name;
    // Asked before git runs, with No as the default button, so Enter pressed by reflex deletes
    // nothing.
    if (!ShowMessage(kBranchTitle, DeleteQuestion(name), MessageKind::QuestionNoByDefault)) return;
    const GitCall call = RunOwned(DeleteBranchCommand(name));
    if (call.Cancelled) {
      ShowStopped(kBranchTitle, call);
    } else if (call.ExitCode != 0) {
      std::string text = FailureText(kFailurePrefix, call.Errors);
      // When git refuses because of unmerged commits, a line about that is added under its own
      // text; the branch stays.
      if (IsNotFullyMerged(call.Errors)) text += "\n\n" + NotMergedLine(name);
      ShowMessage(kBranchTitle, text, MessageKind::Error);
      return;
    } else {
      ShowMessage(kBranchTitle, WithGitText(kOkPrefix, call.Output), MessageKind::Information);
    }
    Reload();
  }

  std::string folder_;
  HWND owner_;
  // A reference, not a copy: the caller's function must outlive this object, which holds since
  // BranchesWindow returns after Run has ended.
  const BranchesChanged& changed_;
  std::vector<BranchLine> lines_;
  std::string current_;
  platform::FixedWindow window_;
};

}  // namespace

int BranchesWindow(const std::string& folder, void* owner, const BranchesChanged& changed) {
  // Opened by an action of the main window, over it: the rule of the open window is this one's.
  const platform::OpenWindowInPlace inPlace;
  BranchesWindowState state(folder, static_cast<HWND>(owner), changed);
  return state.Run();
}

}  // namespace ferrovane
