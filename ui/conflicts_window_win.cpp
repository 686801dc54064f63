/*
 * Lets the user resolve the files a stopped pull left in conflict, then finish or abort the merge
 * or rebase. Run loads git's state, opens the window and handles one event at a time until it is
 * closed or a step sets done_. Taking a side, or saving a file without its markers, runs git and
 * then Reload, so the list shows git's answer and not what was clicked. files_ holds the rows and
 * unmerged_ what git still reports; a row missing from unmerged_ is resolved. A timer feeds the
 * same loop to notice files edited in other programs.
 */
#include "ui/conflicts_window.h"

#include <algorithm>
#include <set>
#include <vector>

#include "git/conflict_commands.h"
#include "git/conflict_markers.h"
#include "git/diff_model.h"
#include "git/failure_causes.h"
#include "git/git_commands.h"
#include "git/git_operations.h"
#include "git/git_runner.h"
#include "platform/controls_win.h"
#include "platform/display_win.h"
#include "platform/files_win.h"
#include "platform/fixed_window_win.h"
#include "platform/foreground_win.h"
#include "platform/list_selection_win.h"
#include "platform/message_box_win.h"
#include "platform/open_window_win.h"
#include "platform/open_with_win.h"
#include "platform/system_win.h"
#include "platform/text_win.h"
#include "ui/conflicts_window_layout.h"
#include "ui/diff_view_win.h"

namespace ferrovane {
namespace {

using platform::MessageKind;
using platform::ShowMessage;
using platform::WindowEvent;

constexpr UINT kFollowMilliseconds = 1000;
// 64 MiB, the limit given to each read of a conflicted file. A file whose read fails is neither
// newly followed nor taken as resolved.
constexpr unsigned long long kMostBytesRead = 64ull << 20;

// Each second the window looks again at the files being resolved by hand, as an event of its own.
void CALLBACK FollowTick(HWND window, UINT, UINT_PTR, DWORD) {
  // Only posts: the reading and the git runs then happen in Run's loop, between two other events
  // and not inside the timer callback.
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(ConflictsFollowFiles, BN_CLICKED), reinterpret_cast<LPARAM>(window));
}

// True for "/x", "\x" and "C:/x"; a bare "C:" is not, since a drive needs something after it.
bool IsAbsolute(const std::string& path) {
  return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || (path.size() > 2 && path[1] == ':');
}

// "C:/repo" and "src/a.pb" give "C:\repo\src\a.pb". An absolute path comes back without the
// folder, so callers can pass paths from git in either form.
std::string Joined(const std::string& folder, std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  if (IsAbsolute(path) || folder.empty()) return path;
  std::string base = folder;
  std::replace(base.begin(), base.end(), '/', '\\');
  if (base.back() != '\\') base += '\\';
  return base + path;
}

// A list line's number is the index into files_, so files_ and the list must change together: Load
// may replace files_, and ShowLines must follow before a selection is read again.
class ConflictsWindowState {
 public:
  ConflictsWindowState(std::string folder, HWND owner, const ConflictsChanged& changed)
      : folder_(std::move(folder)), owner_(owner), changed_(changed) {}
  ~ConflictsWindowState() {
    if (font_) DeleteObject(font_);
  }

  int Run() {
    // Loading comes before the window exists, so a failure's box belongs to the caller's window
    // (see Owner) and no empty window flashes up.
    if (!Load() || files_.empty()) return 0;
    if (!window_.Open(kConflictsWindowTitle, kConflictsWindowWidth, kConflictsWindowHeight, owner_)) return 0;
    for (const ControlSpec& entry : kConflictsWindowControls) window_.AddControl(entry);
    // The selected file's change in the one diff view, git's markers and all.
    font_ = platform::CreateMessageFont();
    if (view_.Create(window_.Hwnd(), ConflictsDiffLabel, ConflictsDiffList, font_)) {
      const platform::Dpi dpi = platform::DisplayDpi();
      const RECT area{ScaleForDpi(kConflictsDiffX, dpi.x), ScaleForDpi(kConflictsDiffY, dpi.y),
                      ScaleForDpi(kConflictsDiffX + kConflictsDiffWidth, dpi.x),
                      ScaleForDpi(kConflictsDiffY + kConflictsDiffHeight, dpi.y)};
      view_.Place(area);
      // The hook passes notifications and the reader's messages to the diff view; it captures
      // this, so it must be gone before this object is.
      window_.SetHook([this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        if (message == WM_NOTIFY) return view_.OnNotify(*reinterpret_cast<const NMHDR*>(lParam), result);
        if (message != kDiffViewMessage) return false;
        view_.OnReaderMessage(wParam);
        return true;
      });
    }
    ShowLines(0);
    if (!owner_) platform::BringToFront(window_.Hwnd());
    platform::FocusControl(Control(ConflictsList));
    SetTimer(window_.Hwnd(), 1, kFollowMilliseconds, &FollowTick);
    while (window_.Hwnd() && !done_) {
      const WindowEvent event = window_.WaitForEvent();
      if (event.kind == WindowEvent::Kind::Close || event.control == ConflictsClose) break;
      if (event.kind == WindowEvent::Kind::Selection) {
        ShowSelected();
        continue;
      }
      // Handled ahead of the busy guard below, which would otherwise be taken at every tick;
      // FollowFiles takes its own once it has something to run.
      if (event.control == ConflictsFollowFiles) {
        FollowFiles();
        continue;
      }
      const platform::BusyWindowGuard busy;
      switch (event.control) {
        case ConflictsKeepMine:
          // The state is checked when the event is handled: a command queued before a reload
          // disabled its button then does nothing.
          if (platform::IsControlEnabled(Control(ConflictsKeepMine))) Take(Side::Mine);
          break;
        case ConflictsTakeRemote:
          if (platform::IsControlEnabled(Control(ConflictsTakeRemote))) Take(Side::Remote);
          break;
        case ConflictsOpen:
          if (platform::IsControlEnabled(Control(ConflictsOpen))) Open();
          break;
        case ConflictsFinish:
          if (platform::IsControlEnabled(Control(ConflictsFinish))) Finish();
          break;
        case ConflictsAbort:
          Abort();
          break;
        default:
          break;
      }
    }
    KillTimer(window_.Hwnd(), 1);
    // Removed before Close, so that messages sent while the window goes no longer reach the diff
    // view.
    window_.SetHook(nullptr);
    // The disabled owner gets the activation back as the window closes (FixedWindow::Close).
    window_.Close();
    return 1;
  }

 private:
  HWND Control(int number) const { return window_.Control(number); }
  HWND Owner() const { return window_.Hwnd() ? window_.Hwnd() : owner_; }

  GitCall RunOwned(const GitCommand& command) {
    GitCall call{command, folder_};
    call.OwnerWindow = Owner();
    RunGit(call);
    return call;
  }

  std::string FullPath(const ConflictFile& file) const { return Joined(topLevel_, file.path); }

  bool Resolved(const ConflictFile& file) const {
    return std::none_of(unmerged_.begin(), unmerged_.end(), [&](const ConflictFile& f) { return f.path == file.path; });
  }
  size_t Unresolved() const { return unmerged_.size(); }

  // What git left: the kind of pull going on and the files in conflict. The files listed first
  // keep their places; a rebase stopped again on another commit lists its own. False after the
  // failure's box.
  bool Load() {
    GitCall where = RunOwned(PullStopPathsCommand());
    RetryTrusted(kConflictsTitle, where, [&] { where = RunOwned(PullStopPathsCommand()); });
    // When the lookup of the paths failed, its own result stands in for the status, and the one
    // check below reports either failure.
    const GitCall status = where.ExitCode == 0 ? RunOwned(ConflictStatusCommand()) : where;
    if (status.ExitCode != 0) {
      ShowMessage(kConflictsTitle, FailureText(kFailurePrefix, status.Errors), MessageKind::Error);
      return false;
    }
    const PullStopPaths paths = PullStopPathsFrom(where.Output);
    topLevel_ = paths.topLevel.empty() ? folder_ : Joined(folder_, paths.topLevel);
    stop_ = PullStop::None;
    if (paths.found) {
      // The rebase folders are tested before MERGE_HEAD, so a rebase wins if both are there. With
      // neither, stop_ stays None, which Finish reads as nothing left to finish.
      if (platform::IsDirectory(Joined(folder_, paths.rebaseMerge)) ||
          platform::IsDirectory(Joined(folder_, paths.rebaseApply)))
        stop_ = PullStop::Rebase;
      else if (platform::IsFile(Joined(folder_, paths.mergeHead)))
        stop_ = PullStop::Merge;
    }
    unmerged_ = ConflictFilesFrom(status.Output);
    // With files_ {a, b} and only b unmerged, the rows stay and a shows as resolved. If git now
    // reports c, the rows become git's new list and the old followed paths are dropped. On the
    // first load files_ is empty, so any conflict fills it.
    const bool others = std::any_of(unmerged_.begin(), unmerged_.end(), [&](const ConflictFile& f) {
      return std::none_of(files_.begin(), files_.end(), [&](const ConflictFile& g) { return g.path == f.path; });
    });
    if (others) {
      files_ = unmerged_;
      watched_.clear();
    }
    // The files git left its markers in are followed while they are resolved by hand.
    for (const ConflictFile& file : unmerged_) {
      std::string bytes;
      // A conflicted file without markers, as when one side deleted it, is not followed from here:
      // the next tick would find it free of markers and mark it resolved before the user chose.
      if (platform::ReadWholeFile(FullPath(file), bytes, kMostBytesRead) && HoldsConflictMarkers(bytes))
        watched_.insert(file.path);
    }
    return true;
  }

  void ShowLines(int select) {
    window_.ClearList(ConflictsList);
    platform::ListLines& shown = window_.LinesOf(ConflictsList);
    for (const ConflictFile& file : files_) shown.Add(platform::ToWide(ConflictLineText(file, stop_, Resolved(file))));
    window_.ShowMoreLines(ConflictsList);
    // The wanted line is held to the last row: 4 with three files selects 2. An empty list selects
    // none.
    platform::SelectLine(Control(ConflictsList), files_.empty() ? -1 : std::min<int>(select, static_cast<int>(files_.size()) - 1));
    ShowSelected();
  }

  // The pointer goes into files_ and is good only until the next Load; null when no line is
  // selected.
  const ConflictFile* Selected() const {
    const int line = platform::SelectedLine(Control(ConflictsList));
    return line >= 0 && static_cast<size_t>(line) < files_.size() ? &files_[static_cast<size_t>(line)] : nullptr;
  }

  void ShowSelected() {
    const ConflictFile* file = Selected();
    // The diff is read only when the path differs from shown_, while the buttons below are set at
    // each call, since a file's state can change without the selection moving.
    if (file && file->path != shown_) {
      shown_ = file->path;
      PathStatus status;
      status.found = true;
      status.path = file->path;
      const auto still = std::find_if(unmerged_.begin(), unmerged_.end(), [&](const ConflictFile& f) { return f.path == file->path; });
      // A resolved file has no entry left in unmerged_, so it gets git's letters for a change that
      // is in the index only.
      status.code = still != unmerged_.end() ? still->code : "M ";
      view_.Show(topLevel_, status);
    }
    const ConflictButtons buttons = ConflictButtonsFor(file != nullptr, file && Resolved(*file), Unresolved());
    for (const int number : {ConflictsKeepMine, ConflictsTakeRemote, ConflictsOpen})
      platform::EnableControl(Control(number), buttons.sides);
    platform::EnableControl(Control(ConflictsFinish), buttons.finish);
  }

  // After runs that changed files or the index: the list again, in its places, and the owner told.
  void Reload() {
    shown_.clear();  // its change is read again
    // Read before ShowLines clears the list, which loses the selection. If Load fails the old
    // lines stay, but the owner is still told, as the runs before may have changed files.
    const int line = platform::SelectedLine(Control(ConflictsList));
    if (Load()) ShowLines(line < 0 ? 0 : line);
    if (changed_) changed_();
  }

  // Shows the box itself and returns true when the caller must not go on. Cancelling is tested
  // first, whatever the exit code. Output is added to the errors because git prints its conflict
  // lines there.
  bool Failed(const GitCall& call) {
    if (call.Cancelled) {
      ShowMessage(kConflictsTitle, WithGitText(kFailurePrefix, call.Errors), MessageKind::Warning);
      return true;
    }
    if (call.ExitCode == 0) return false;
    ShowMessage(kConflictsTitle, FailureText(kFailurePrefix, call.Errors + call.Output), MessageKind::Error);
    return true;
  }

  void Take(Side side) {
    const ConflictFile* selected = Selected();
    if (!selected) return;
    // A copy, since the selected entry lives in files_, which Load can replace.
    const ConflictFile file = *selected;
    // The file is marked resolved only if taking the side worked and did not itself remove it.
    // Reload follows in every case, because the first run may have changed the file even when the
    // second failed.
    if (!Failed(RunOwned(TakeSideCommand(file, side, stop_))) && !TakeSideRemoves(file, side, stop_))
      Failed(RunOwned(MarkResolvedCommand(file.path)));
    Reload();
  }

  void Open() {
    const ConflictFile* file = Selected();
    if (!file) return;
    watched_.insert(file->path);
    if (!platform::OpenWithAssociatedProgram(FullPath(*file), window_.Hwnd()))
      ShowMessage(kConflictsTitle, "Impossible d’ouvrir « " + FullPath(*file) + " ».", MessageKind::Error);
  }

  // A followed file saved without git's markers counts as resolved: git is told so.
  void FollowFiles() {
    // Paths are collected first and git run afterwards, because Reload replaces the unmerged_
    // being walked here.
    std::vector<std::string> clean;
    for (const ConflictFile& file : unmerged_) {
      if (!watched_.count(file.path)) continue;
      std::string bytes;
      if (platform::ReadWholeFile(FullPath(file), bytes, kMostBytesRead) && !HoldsConflictMarkers(bytes))
        clean.push_back(file.path);
    }
    if (clean.empty()) return;
    const platform::BusyWindowGuard busy;
    for (const std::string& path : clean) {
      // Forgotten before the run, so that a path git refuses does not bring its box back every
      // second. After a failure the paths not yet reached stay followed and are tried at the next
      // tick.
      watched_.erase(path);
      if (Failed(RunOwned(MarkResolvedCommand(path)))) break;
    }
    Reload();
  }

  void Finish() {
    const GitCall call = RunOwned(FinishCommand(stop_));
    if (Failed(call)) {
      // A rebase may stop again, on the next of the user's commits: its files are listed.
      Reload();
      // If a rebase stops again on a commit that conflicts in c.pb, Reload lists c.pb with stop_
      // still Rebase, and the window stays open. If no merge or rebase is under way any more, it
      // closes.
      if (files_.empty() || stop_ == PullStop::None) done_ = true;
      return;
    }
    // Git may write its closing text on either stream, so the errors are shown when the output is
    // empty.
    ShowMessage(kConflictsTitle, WithGitText(kOkPrefix, call.Output.empty() ? call.Errors : call.Output),
                MessageKind::Information);
    if (changed_) changed_();
    done_ = true;
  }

  void Abort() {
    // Aborting discards the resolutions made so far, hence No as the default. After a failed abort
    // the window stays open; the owner is told either way.
    if (!ShowMessage(kConflictsTitle, kAbortQuestion, MessageKind::QuestionNoByDefault)) return;
    const GitCall call = RunOwned(AbortCommand(stop_));
    if (!Failed(call)) {
      ShowMessage(kConflictsTitle, kAbortDoneText, MessageKind::Information);
      done_ = true;
    }
    if (changed_) changed_();
  }

  std::string folder_;
  HWND owner_;
  // A reference, not a copy: the caller's function must outlive Run. The default argument's
  // temporary does, as it lives until the calling expression ends.
  const ConflictsChanged& changed_;
  std::string topLevel_;
  PullStop stop_ = PullStop::None;
  std::vector<ConflictFile> files_;     // as first listed, in place
  std::vector<ConflictFile> unmerged_;  // those still in conflict
  // Paths as git wrote them, relative to the top level, whose files FollowFiles reads at each
  // tick.
  std::set<std::string> watched_;
  bool done_ = false;
  std::string shown_;  // the file the diff view shows
  platform::FixedWindow window_;
  HFONT font_ = nullptr;
  DiffView view_;  // after the window: it goes first
};

}  // namespace

int ConflictsWindow(const std::string& folder, void* owner, const ConflictsChanged& changed) {
  const platform::OpenWindowInPlace inPlace;
  ConflictsWindowState state(folder, static_cast<HWND>(owner), changed);
  return state.Run();
}

void OfferConflictsWindow(const std::string& folder, void* owner, const ConflictsChanged& changed) {
  // The result is dropped: Load has already shown its box if the look at the repository failed.
  if (ShowMessage(kCommitTitle, kOpenConflictsQuestion, MessageKind::Question)) ConflictsWindow(folder, owner, changed);
}

}  // namespace ferrovane
