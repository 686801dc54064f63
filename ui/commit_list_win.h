// The commit window's list of files: a line in words for each entry of the status, a check box
// on each (the list view's own, whose state the window gives with each line), the files that
// still hold a conflict's markers marked; Space and clicks on the boxes choose.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "git/commit_entries.h"
#include "platform/fixed_window_win.h"

namespace ferrovane {

class CommitFileList {
 public:
  // The list numbered so in the window shows the entries, every one chosen. `topLevel` is where
  // their files are; while `locked` (a merge), the choice cannot change.
  void Fill(platform::FixedWindow& window, int number, std::vector<CommitEntry> entries, const std::string& topLevel,
            bool locked);
  // Called after each change of the choice or of the marks.
  void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }

  // The list's notifications: the check box of a line it draws or is asked for (the text is
  // left to the window: false then), and no change of a box of its own.
  bool OnNotify(const NMHDR& header, LRESULT& result) const;
  // Space on the list and clicks on its boxes; true when taken.
  bool Filter(const MSG& message);

  // Every line chosen, or none.
  void ChooseAll(bool chosen);
  // Reads the marked files again: a file saved without its markers loses its mark.
  void CheckMarksAgain();

  const std::vector<CommitEntry>& Entries() const { return entries_; }
  const std::vector<bool>& Chosen() const { return chosen_; }
  size_t ChosenCount() const;
  size_t UnresolvedChosenCount() const;
  bool AllChosen() const { return ChosenCount() == entries_.size(); }

 private:
  void ShowLines(bool again);
  // Which modified sources differ from the last commit in the IDE's options block alone.
  void MarkIdeOptionsOnly();
  void Toggle(const std::vector<int>& lines);

  platform::FixedWindow* window_ = nullptr;
  int number_ = 0;
  HWND list_ = nullptr;
  std::string topLevel_;
  bool locked_ = false;
  std::vector<CommitEntry> entries_;
  std::vector<bool> chosen_;
  std::vector<bool> unresolved_;
  std::vector<bool> ideOptionsOnly_;
  std::function<void()> changed_;
};

}  // namespace ferrovane
