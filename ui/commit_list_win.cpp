/*
 * Keeps the choice of files to commit and draws it as check boxes in a list view. The entries and
 * their three flags live in vectors of equal length sharing one index, which is also the row
 * number. Fill must come first, as it sets the window, the list handle and the vectors that the
 * rest reads. Keys and clicks reach Filter, which changes the flags through Toggle; the list then
 * asks for each box through OnNotify, so the control itself stores no choice.
 */
#include "ui/commit_list_win.h"

#include <windowsx.h>

#include <algorithm>

#include "git/conflict_markers.h"
#include "git/conflict_markers_win.h"
#include "git/diff_model.h"
#include "git/git_runner.h"
#include "git/ide_options_changes.h"
#include "platform/files_win.h"
#include "ui/commit_window_layout.h"
#include "ui/status_list_win.h"

namespace ferrovane {
namespace {

// State images count from 1, with 0 meaning no image: the list view's check boxes use image 1 for
// empty and image 2 for checked.
constexpr UINT kUnchecked = INDEXTOSTATEIMAGEMASK(1), kChecked = INDEXTOSTATEIMAGEMASK(2);

}  // namespace

// The window is kept by pointer, so it must outlive the use of this list. The change callback is
// not called from here: a caller that shows counts must read them after Fill.
void CommitFileList::Fill(platform::FixedWindow& window, int number, std::vector<CommitEntry> entries,
                          const std::string& topLevel, bool locked) {
  window_ = &window;
  number_ = number;
  list_ = window.Control(number);
  topLevel_ = topLevel;
  locked_ = locked;
  entries_ = std::move(entries);
  chosen_.assign(entries_.size(), true);
  unresolved_.assign(entries_.size(), false);
  // Files of other kinds are not read and keep false, even if their text happens to contain such
  // markers.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].kind == ChangeKind::Conflict)
      unresolved_[i] = FileHoldsConflictMarkers(PathInFolder(topLevel_, entries_[i].path));
  MarkIdeOptionsOnly();
  ShowLines(false);
}

// Runs after entries_, topLevel_ and window_ are set and before the lines are built, since their
// text includes this mark.
void CommitFileList::MarkIdeOptionsOnly() {
  ideOptionsOnly_.assign(entries_.size(), false);
  std::vector<std::string> sources;
  for (const CommitEntry& entry : entries_)
    if (entry.kind == ChangeKind::Modified && IsPureBasicSource(entry.path)) sources.push_back(entry.path);
  if (sources.empty()) return;
  // One read-only run for them all; what it cannot tell (a failure, a command line too long)
  // marks nothing.
  GitCall call(IdeOptionsDiffCommand(sources), topLevel_);
  call.OwnerWindow = window_->Hwnd();
  RunGit(call);
  if (call.ExitCode != 0) return;
  // Gives 0 for a file that cannot be read or that exceeds the limit of 64 MiB (64 × 1,048,576
  // bytes).
  const auto blockStart = [this](const std::string& path) -> uint32_t {
    constexpr unsigned long long kMostBytesRead = 64ull << 20;
    std::string bytes;
    if (!platform::ReadWholeFile(PathInFolder(topLevel_, path), bytes, kMostBytesRead)) return 0;
    return IdeOptionsBlockStart(bytes);
  };
  const std::vector<std::string> onlyOptions = PathsChangedInIdeOptionsOnly(call.Output, blockStart);
  for (size_t i = 0; i < entries_.size(); ++i)
    ideOptionsOnly_[i] = std::find(onlyOptions.begin(), onlyOptions.end(), entries_[i].path) != onlyOptions.end();
}

void CommitFileList::ShowLines(bool again) {
  std::string text;
  for (size_t i = 0; i < entries_.size(); ++i) text.append(CommitLineText(entries_[i], unresolved_[i], ideOptionsOnly_[i])).push_back('\n');
  if (!again) {
    FillStatusList(*window_, text, number_);
    return;
  }
  // The same number of lines: the list keeps its place, its selection and its focus.
  window_->LinesOf(number_).Clear();
  AppendToStatusList(*window_, text, number_);
  InvalidateRect(list_, nullptr, FALSE);
}

// The window's notification handler calls this: true means that `result` is the answer, false
// leaves the notification to the window, even after the box has been filled in.
bool CommitFileList::OnNotify(const NMHDR& header, LRESULT& result) const {
  if (header.hwndFrom != list_) return false;
  if (header.code == LVN_GETDISPINFOW) {
    // The list view reads the reply from the very structure it sent, so the const has to be cast
    // away to write in it.
    LVITEMW& item = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header)).item;
    const size_t index = static_cast<size_t>(item.iItem);
    if ((item.mask & LVIF_STATE) && (item.stateMask & LVIS_STATEIMAGEMASK)) {
      item.state &= ~LVIS_STATEIMAGEMASK;
      // The line of an empty status has no box.
      if (index < chosen_.size()) item.state |= chosen_[index] ? kChecked : kUnchecked;
    }
    return false;  // the window gives the text
  }
  if (header.code == LVN_ITEMCHANGING) {
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    // The XOR keeps the bits that differ: from unchecked to checked, 0x1000 ^ 0x2000 = 0x3000
    // touches the image bits and is refused, while a change of selection or focus leaves them at 0
    // and passes.
    if ((change.uChanged & LVIF_STATE) && ((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK)) {
      result = TRUE;  // the boxes change only as Toggle changes them
      return true;
    }
  }
  return false;
}

// Meant to see messages before they are dispatched: a message reported as taken should not reach
// the list.
bool CommitFileList::Filter(const MSG& message) {
  if (message.hwnd != list_ || entries_.empty()) return false;
  if (message.message == WM_KEYDOWN && message.wParam == VK_SPACE) {
    std::vector<int> selected;
    // Starts from -1, before the first row, and ends when the list returns -1 for no further
    // selected row.
    for (int i = -1; (i = static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, i, LVNI_SELECTED))) >= 0;)
      selected.push_back(i);
    // Ctrl with the arrows can leave a focused row with nothing selected; Space then acts on that
    // row.
    if (selected.empty()) {
      const int focused = static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
      if (focused >= 0) selected.push_back(focused);
    }
    Toggle(selected);
    return true;
  }
  // The character of the same key is taken too, so the list does not use it for its search by
  // typing.
  if (message.message == WM_CHAR && message.wParam == L' ') return true;
  // The second press of a fast pair arrives as a double click; counting it as a click makes two
  // quick clicks toggle twice.
  if (message.message == WM_LBUTTONDOWN || message.message == WM_LBUTTONDBLCLK) {
    LVHITTESTINFO hit{};
    hit.pt = {GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
    const int line = static_cast<int>(SendMessageW(list_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // The row is tested first because LVHT_ONITEMSTATEICON shares its bit with LVHT_ABOVE, which
    // comes without a row.
    if (line < 0 || !(hit.flags & LVHT_ONITEMSTATEICON)) return false;
    // The list never sees this click, so it would not take the focus by itself; the selection
    // stays as it was.
    SetFocus(list_);
    Toggle({line});
    return true;
  }
  return false;
}

// The lines all take the state that the first of them had not: chosen unless all already were.
void CommitFileList::Toggle(const std::vector<int>& lines) {
  if (locked_ || lines.empty()) return;
  bool all = true;
  // With one row chosen and one not, `all` is false and both become chosen; a second Space finds
  // both chosen and clears them.
  for (const int line : lines) all = all && static_cast<size_t>(line) < chosen_.size() && chosen_[line];
  for (const int line : lines) {
    if (static_cast<size_t>(line) >= chosen_.size()) continue;
    chosen_[line] = !all;
    // Redrawing makes the list ask OnNotify for the row's box again, which reads the new flag.
    SendMessageW(list_, LVM_REDRAWITEMS, line, line);
  }
  if (changed_) changed_();
}

void CommitFileList::ChooseAll(bool chosen) {
  if (locked_) return;
  std::fill(chosen_.begin(), chosen_.end(), chosen);
  InvalidateRect(list_, nullptr, FALSE);
  if (changed_) changed_();
}

// Marks can only go here, never come: files without one are skipped, so markers added since Fill
// are not noticed.
void CommitFileList::CheckMarksAgain() {
  bool changed = false;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!unresolved_[i]) continue;
    if (FileHoldsConflictMarkers(PathInFolder(topLevel_, entries_[i].path))) continue;
    unresolved_[i] = false;
    changed = true;
  }
  if (!changed) return;
  ShowLines(true);
  if (changed_) changed_();
}

size_t CommitFileList::ChosenCount() const { return static_cast<size_t>(std::count(chosen_.begin(), chosen_.end(), true)); }

size_t CommitFileList::UnresolvedChosenCount() const {
  size_t count = 0;
  // An unresolved file left out of the choice does not count.
  for (size_t i = 0; i < entries_.size(); ++i) count += chosen_[i] && unresolved_[i] ? 1 : 0;
  return count;
}

}  // namespace ferrovane
