#include "ui/commit_window.h"

#include "git/commit_entries.h"
#include "git/conflict_markers.h"
#include "git/diff_model.h"
#include "git/git_commands.h"
#include "git/git_operations.h"
#include "git/git_runner.h"
#include "git/repo_resolution_win.h"
#include "platform/controls_win.h"
#include "platform/display_win.h"
#include "platform/files_win.h"
#include "platform/fixed_window_win.h"
#include "platform/foreground_win.h"
#include "ui/commit_list_win.h"
#include "ui/commit_window_layout.h"
#include "ui/diff_view_win.h"
#include "ui/status_list_win.h"

namespace ferrovane {
namespace {

using platform::WindowEvent;
using Choice = CommitAnswer::Choice;

// The status text once git has ended: on a failure its box, as --status shows it (and, for a
// repository of another user's, the offer to trust it and the status run again). False then.
bool StatusText(WindowStart& start, std::string& text) {
  GitCall& status = start.status;
  FinishStatus(status, [&] { start.FinishOthers(); }, [&] { RunGit(status); });
  if (!GitStatusOutcome(status)) return false;
  text = std::move(status.Output);
  return true;
}

// A merge stopped before its commit (git keeps MERGE_HEAD until then): git commits every file
// of it at once, and refuses a commit of some.
bool MergeInProgress(const std::string& topLevel) {
  const std::string dotGit = PathInFolder(topLevel, ".git");
  std::optional<std::string> pointer;
  if (platform::GetPathInfo(dotGit).kind == platform::PathInfo::Kind::File) {
    std::string bytes;
    if (platform::ReadWholeFile(dotGit, bytes, 4096)) pointer = std::move(bytes);
  }
  return platform::GetPathInfo(PathInFolder(GitFolderOf(topLevel, pointer), "MERGE_HEAD")).kind ==
         platform::PathInfo::Kind::File;
}

// What the diff view is told of an entry: its source follows from git's letters; a file added
// to the index has no last commit to show it against, whether the repository has one or not.
PathStatus DiffEntry(const CommitEntry& entry) {
  PathStatus status;
  status.found = true;
  status.code = entry.code;
  status.path = entry.path;
  status.unborn = entry.code[0] == 'A';
  return status;
}

// The opening size, on a screen too small for it as large as the screen's work area leaves room
// for (its frame counted roughly), in 96-DPI units.
CommitWindowSize OpeningSize(bool pushAfter) {
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const platform::Dpi dpi = platform::DisplayDpi();
  const int frame = GetSystemMetrics(SM_CYCAPTION) + 4 * GetSystemMetrics(SM_CYSIZEFRAME);
  const CommitWindowSize screen{MulDiv(work.right - work.left - 2 * frame, 96, dpi.x),
                                MulDiv(work.bottom - work.top - frame, 96, dpi.y)};
  return FitOnScreen(OpeningCommitWindow(pushAfter), SmallestCommitWindow(pushAfter), screen);
}

class CommitWindow {
 public:
  explicit CommitWindow(const CommitRequest& request)
      : request_(request), layout_(CommitWindowLayoutFor(request.pushAfter, OpeningSize(request.pushAfter))) {}
  ~CommitWindow() {
    window_.SetHook(nullptr);
    window_.SetFilter(nullptr);
    window_.Close();
    if (font_) DeleteObject(font_);
  }
  CommitWindow(const CommitWindow&) = delete;
  CommitWindow& operator=(const CommitWindow&) = delete;

  // The window with its controls and fixed texts, hidden. False when it cannot be made.
  bool Build() {
    const CommitWindowSize smallest = SmallestCommitWindow(request_.pushAfter);
    window_.MakeResizable(smallest.width, smallest.height);
    if (!window_.OpenHidden(kCommitWindowTitle, layout_.width, layout_.height)) return false;
    font_ = platform::CreateMessageFont();
    for (size_t i = 0; i < layout_.controls.size(); ++i) {
      if (i == layout_.diffViewAt && !view_.Create(window_.Hwnd(), CommitDiffKind, CommitDiffLines, font_)) return false;
      if (!window_.AddControl(layout_.controls[i])) return false;
    }
    window_.SetHook([this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
      return OnMessage(message, wParam, lParam, result);
    });
    window_.SetFilter([this](const MSG& message) { return Filter(message); });
    built_ = true;
    Place();
    platform::SetControlText(Control(CommitMessageField), request_.message);
    platform::ShowControl(Control(CommitPushAnyway), false);
    return true;
  }

  // The repository's top level, once known.
  void ShowFolder(const std::string& folder) {
    folder_ = folder;
    platform::SetControlText(Control(CommitRepoText), folder);
  }

  // Shows what the status found and what can be done with it, then waits for the user's choice.
  Choice Ask(const std::string& statusText, CommitAnswer& answer) {
    const bool nothing = IsNothingToCommit(statusText);
    merging_ = !nothing && MergeInProgress(folder_);
    if (nothing) {
      FillStatusList(window_, kNothingToCommitLine, CommitChangesList);
    } else {
      files_.Fill(window_, CommitChangesList, CommitEntriesFrom(statusText), folder_, merging_);
    }
    files_.OnChange([this] { ShowChoice(); });
    platform::SetControlText(Control(CommitPushLine), PushLineText(request_.remote, request_.branch, nothing));
    offer_ = OfferFor(request_.pushAfter, nothing);
    platform::EnableControl(Control(CommitMessageField), offer_.messageEnabled);
    platform::ShowControl(Control(CommitPushAnyway), offer_.pushAnywayShown);
    platform::EnableControl(Control(CommitAllCheck), !nothing && !merging_);
    ShowChoice();
    if (!nothing) SelectFirstLine();

    window_.Show();
    // The IDE started us: the window comes in front of it.
    platform::BringToFront(window_.Hwnd());
    platform::FocusControl(Control(offer_.focus));
    if (offer_.focus == CommitMessageField) platform::SelectWholeText(Control(CommitMessageField));

    for (;;) {
      const WindowEvent event = window_.WaitForEvent();
      if (event.kind == WindowEvent::Kind::Close || event.control == CommitRefuse) return Choice::Nothing;
      // Enter presses OK even while it is disabled: the dialog manager does not look.
      if (event.control == CommitAccept && platform::IsControlEnabled(Control(CommitAccept))) {
        answer.message = CommitMessageFromField(platform::ControlText(Control(CommitMessageField)));
        answer.chosen = ChosenFilesFor(files_.Entries(), files_.Chosen());
        return Choice::Commit;
      }
      // "Tout" checks every line unless every line is checked; it then shows what it did.
      if (event.control == CommitAllCheck && platform::IsControlEnabled(Control(CommitAllCheck)))
        files_.ChooseAll(!files_.AllChosen());
      if (event.control == CommitPushAnyway && platform::IsControlShown(Control(CommitPushAnyway)))
        return Choice::PushOnly;
    }
  }

 private:
  HWND Control(int number) const { return window_.Control(number); }

  void ShowChoice() {
    if (files_.Entries().empty()) {
      platform::SetControlText(Control(CommitChoiceLine), "");
      platform::EnableControl(Control(CommitAccept), false);
      return;
    }
    const size_t chosen = files_.ChosenCount(), unresolved = files_.UnresolvedChosenCount();
    platform::SetControlText(Control(CommitChoiceLine),
                             ChoiceLineText(chosen, files_.Entries().size(), unresolved, merging_));
    platform::SetChecked(Control(CommitAllCheck), files_.AllChosen());
    platform::EnableControl(Control(CommitAccept), offer_.messageEnabled && CanCommitChoice(chosen, unresolved));
  }

  void SelectFirstLine() {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(Control(CommitChangesList), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
    ShowChange(0);
  }

  void ShowChange(int line) {
    if (line < 0 || static_cast<size_t>(line) >= files_.Entries().size() || line == shownLine_) return;
    shownLine_ = line;
    view_.Show(folder_, DiffEntry(files_.Entries()[static_cast<size_t>(line)]));
  }

  // The controls where the layout for the inner size puts them.
  void Place() {
    if (!built_) return;
    RECT client{};
    GetClientRect(window_.Hwnd(), &client);
    const platform::Dpi dpi = platform::DisplayDpi();
    const CommitWindowLayout layout = CommitWindowLayoutFor(
        request_.pushAfter, {MulDiv(client.right, 96, dpi.x), MulDiv(client.bottom, 96, dpi.y)});
    HDWP moves = BeginDeferWindowPos(static_cast<int>(layout.controls.size()));
    for (const ControlSpec& c : layout.controls) {
      if (HWND control = Control(c.number); control && moves) {
        moves = DeferWindowPos(moves, control, nullptr, ScaleForDpi(c.x, dpi.x), ScaleForDpi(c.y, dpi.y),
                               ScaleForDpi(c.width, dpi.x), ScaleForDpi(c.height, dpi.y),
                               SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
    if (moves) EndDeferWindowPos(moves);
    const auto& a = layout.diffArea;
    const RECT area{ScaleForDpi(a.x, dpi.x), ScaleForDpi(a.y, dpi.y), ScaleForDpi(a.x + a.width, dpi.x),
                    ScaleForDpi(a.y + a.height, dpi.y)};
    view_.Place(area);
    platform::FitColumnToList(Control(CommitChangesList));
  }

  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
      case WM_SIZE:
        Place();
        return false;
      case WM_ACTIVATE:
        // Back from the editor: a file saved without its markers is no longer marked.
        if (LOWORD(wParam) != WA_INACTIVE) files_.CheckMarksAgain();
        return false;
      case WM_NOTIFY: {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.idFrom == CommitChangesList) {
          if (header.code == LVN_ITEMCHANGED) {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            if ((change.uNewState & LVIS_FOCUSED) && !(change.uOldState & LVIS_FOCUSED)) ShowChange(change.iItem);
          }
          return files_.OnNotify(header, result);
        }
        return view_.OnNotify(header, result);
      }
      case kDiffViewMessage:
        view_.OnReaderMessage(wParam);
        result = 0;
        return true;
      default:
        return false;
    }
  }

  bool Filter(const MSG& message) {
    if (message.message == WM_KEYDOWN) {
      const bool control = GetKeyState(VK_CONTROL) < 0;
      // Ctrl+Enter commits from anywhere; Enter in the message starts a new line.
      if (message.wParam == VK_RETURN && control) {
        window_.PostEvent(CommitAccept);
        return true;
      }
      // The message field takes every key it is given: Esc and Tab keep their meaning in it.
      if (message.wParam == VK_ESCAPE) {
        window_.PostEvent(CommitRefuse);
        return true;
      }
      if (message.wParam == VK_TAB && !control && message.hwnd == Control(CommitMessageField)) {
        const HWND next = GetNextDlgTabItem(window_.Hwnd(), message.hwnd, GetKeyState(VK_SHIFT) < 0);
        if (next) SetFocus(next);
        return true;
      }
    }
    if ((message.message == WM_CHAR) && message.hwnd == Control(CommitMessageField) &&
        (message.wParam == L'\t' || message.wParam == 27 || message.wParam == 10))
      return true;
    return files_.Filter(message);
  }

  const CommitRequest& request_;
  const CommitWindowLayout layout_;
  platform::FixedWindow window_;
  HFONT font_ = nullptr;
  DiffView view_;
  CommitFileList files_;
  CommitWindowOffer offer_;
  std::string folder_;
  bool merging_ = false;
  bool built_ = false;
  int shownLine_ = -1;
};

}  // namespace

CommitAnswer AskForCommit(WindowStart& start, StartupCheck& check, const CommitRequest& request) {
  CommitAnswer answer;
  // The runs started before anything else; the window is built hidden while they go on.
  CommitWindow window(request);
  const bool built = window.Build();
  // As for --commit, a stopped lookup runs nothing more.
  const std::optional<std::string> topLevel = start.AwaitTopLevel(check, true);
  if (!topLevel) return answer;
  answer.folder = *topLevel;
  if (built) window.ShowFolder(answer.folder);
  std::string text;
  if (!StatusText(start, text) || !built) return answer;
  answer.choice = window.Ask(text, answer);
  return answer;
}

}  // namespace ferrovane
