// The lines of a list, kept by its window, and the list control that draws them: the list asks
// for the few lines it draws, so that filling it costs one message whatever the number of lines.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ferrovane::platform {

class ListLines {
 public:
  void Clear();
  // Room for that many more characters (their NULs included) and lines.
  void Reserve(size_t characters, size_t lines);
  void Add(std::wstring_view line);
  size_t Count() const { return starts_.size(); }
  // The line, with its terminating NUL; valid until the next change.
  const wchar_t* Line(size_t index) const { return text_.c_str() + starts_[index]; }
  // The first line from `start` on that begins with the text (or equals it, when not `prefix`),
  // letters compared without regard to case; past the end the search goes on from the first
  // line when `wrap`. -1 when none does.
  int Find(std::wstring_view text, int start, bool prefix, bool wrap) const;

 private:
  std::wstring text_;  // every line followed by a NUL
  std::vector<size_t> starts_;
};

// A new list control made ready for its lines: one column, whole lines selected.
void PrepareList(HWND list);
// The same with a check box on each line, whose state the window gives with each line's text
// (the list view keeps none for lines it asks for).
void PrepareCheckList(HWND list);
// Sizes the list's column to its inner width, when that width has changed.
void FitColumnToList(HWND list);
// The answer to a list's request for the line that letters typed in it select: the lines are
// those of the list numbered as the request's sender, among the window's.
LRESULT FindLine(const std::map<int, ListLines>& lists, const NMLVFINDITEMW& request);

}  // namespace ferrovane::platform
