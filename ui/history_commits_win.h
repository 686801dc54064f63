// The history's list of commits: every commit of the branch, newest first, read from git as a
// stream into one buffer (ViewReader) and shown by a virtual list view (LVS_OWNERDATA) that
// grows as records come, without repainting or scrolling. Four columns: the subject (a merge's
// followed by " (fusion)"), the author, the date in the local time and the short date and time
// format, the first 8 characters of the id. The filter keeps the commits whose subject, author or
// id holds its text. Ctrl+C copies the selected commits' ids and subjects, one a line; Ctrl+A
// selects them all.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "git/history_log.h"
#include "git/view_reader_win.h"
#include "ui/history_window.h"

namespace ferrovane {

// Posted to the window by the history's readers (wParam: which one).
inline constexpr UINT kHistoryMessage = WM_APP + 0x45;
enum HistoryRun : WPARAM { kLogRun = 1, kDetailsRun = 2, kFilesRun = 3, kFirstScreenRun = 4 };
// More than a screen of the list at any size.
inline constexpr size_t kFirstScreenCommits = 100;

// A commit of the list, as git listed it.
struct CommitRef {
  std::string id;
  std::string firstParent;  // empty for the first commit
};

class HistoryCommits {
 public:
  // Creates the list on the holder. False on failure.
  bool Create(HWND holder, int number, int scale96);
  void Place(const Box& box);
  HWND List() const { return list_; }

  // Starts the log of the top level's current branch. `focused` is told of each commit that
  // takes the focus.
  void Start(const std::string& topLevel, std::function<void(const CommitRef&)> focused);
  void OnReaderMessage();
  bool OnNotify(const NMHDR& header, LRESULT& result);
  // The filter's new text.
  void Filter(const std::string& typed);

 private:
  size_t ShownCount() const;
  ViewReader* Shown() const;
  size_t RecordOf(size_t item) const { return filter_.Empty() ? item : kept_[item]; }
  void Examine(const ViewText& text);
  void ShowCount(bool invalidate);
  void FocusFirst();
  std::wstring ItemText(size_t item, int column);
  void Copy();
  void Focused(int item);

  HWND holder_ = nullptr;
  HWND list_ = nullptr;
  int scale96_ = 96;
  std::unique_ptr<ViewReader> log_;
  std::unique_ptr<ViewReader> first_;  // the first screen's run, until the log has as much
  bool firstShown_ = false;
  std::function<void(const CommitRef&)> focused_;
  size_t records_ = 0;           // records read
  size_t examined_ = 0;          // records the filter has looked at
  std::vector<uint32_t> kept_;   // the records the filter keeps (while it has a text)
  LogFilter filter_;
  size_t shown_ = 0;             // items the list has been told of
  bool ended_ = false;
  std::wstring emptyLine_;       // the list's one line: no commit yet, or why git failed
};

}  // namespace ferrovane
