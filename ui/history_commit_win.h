// The focused commit of the history: its whole message, author, committer when different, full
// id and parents (a read-only text), its files each with a word for what happened (a virtual
// list view, one column), and the diff of the selected file in the one diff view (a merge:
// against its first parent; the first commit: against nothing). Showing another commit stops
// the git runs of the one before.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "git/history_log.h"
#include "git/view_reader_win.h"
#include "ui/diff_view_win.h"
#include "ui/history_commits_win.h"

namespace ferrovane {

class HistoryCommit {
 public:
  // Creates the text, the files list and the diff view on the holder. False on failure.
  bool Create(HWND holder, HFONT font);
  void Place(const Box& details, const Box& files, const Box& diff);

  void Show(const std::string& topLevel, const CommitRef& commit);
  void OnReaderMessage(WPARAM run);
  void OnDiffMessage(WPARAM tag) { diff_.OnReaderMessage(tag); }
  bool OnNotify(const NMHDR& header, LRESULT& result);

 private:
  void ShowFile(int item);
  void DetailsRead();
  void FilesRead();

  HWND holder_ = nullptr;
  HWND details_ = nullptr;
  HWND files_ = nullptr;
  std::string topLevel_;
  CommitRef commit_;
  std::unique_ptr<ViewReader> detailsRun_;
  std::unique_ptr<ViewReader> filesRun_;
  std::vector<CommitFile> fileList_;
  std::vector<std::wstring> fileLines_;
  DiffView diff_;
};

}  // namespace ferrovane
