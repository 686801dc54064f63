// How the diff view draws, names and copies its lines, and the keys it adds to its list.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "git/diff_model.h"
#include "git/view_reader_win.h"

namespace ferrovane {

// Where the shown lines come from: the run's text, and the patch's lines over it (a listing of
// file names shows the text's lines as they are).
struct ShownSource {
  ViewReader* reader = nullptr;
  const DiffLines* lines = nullptr;
  bool listing = false;
};

// A shown line as the list's item: the gutter, the mark, the line as drawn.
std::wstring ShownItemText(const ShownSource& source, size_t index);

class DiffPainter {
 public:
  DiffPainter() = default;
  ~DiffPainter();
  DiffPainter(const DiffPainter&) = delete;
  DiffPainter& operator=(const DiffPainter&) = delete;

  // The list's font (fixed pitch, at the display's DPI).
  void Create(HWND list);
  // Makes the list as wide as lines of that many columns, the gutter and margins included. The
  // list's column holds at most kWidestColumn pixels (its width travels in 16 bits): beyond,
  // the horizontal scroll moves the text in proportion, so that its end still comes into view.
  void SetWidth(HWND list, size_t columns);
  // One line of the label's font, in pixels.
  int LabelHeight(HWND label) const;
  LRESULT CustomDraw(const ShownSource& source, NMLVCUSTOMDRAW& draw);
  // F7, Shift+F7, Ctrl+A, Ctrl+C; true when the key was one of them.
  bool HandleKey(const ShownSource& source, HWND list, WORD key);

 private:
  void DrawLine(const ShownSource& source, HWND list, HDC dc, size_t index);

  HFONT font_ = nullptr;
  int charWidth_ = 8;
  int textWidth_ = 0;  // of the widest line, in pixels
  bool highContrast_ = false;
};

}  // namespace ferrovane
