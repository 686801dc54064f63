// still.exe, for scripts/screenshot.sh: a window of Ferrovane's in the same state at every picture.
//
//   still.exe redraw TITLE
//       waits for the visible top-level window titled TITLE and has it drawn whole again (a box
//       that stood over it may have left its place undrawn); exits 0, or 1 after 30 s.
//   still.exe list TITLE LINES ITEMS
//       waits until that window shows LINES lines in its list view and ITEMS items in its
//       drop-down list (the main window's opening done), then draws it whole; exits 0, or 1.
//   still.exe bar TITLE TEXT STEPS
//       waits for the window titled TITLE to show a control reading TEXT, just as that text
//       appears, and holds the window's running bar still at STEPS steps from its start: the
//       bar's own timer is stopped (PBM_SETMARQUEE off), one step of the bar made one pixel wide
//       takes it back to its start, and each PBM_SETPOS moves a running bar one step. Prints
//       "held", reads standard input to its end (the picture is taken meanwhile), and exits 0
//       when the control still reads TEXT then, 1 when it does not or when no such window came.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/text_win.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/wait.h"
#include "tests/wine/driver/window_query.h"

namespace {

using namespace ferrovane::wine;

constexpr auto kWindowTimeout = std::chrono::seconds(30);

struct Search {
  std::string title;
  HWND found = nullptr;
};

BOOL CALLBACK FindByTitle(HWND w, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  if (IsWindowVisible(w) && Text(w) == s->title) {
    s->found = w;
    return FALSE;
  }
  return TRUE;
}

HWND Window(const std::string& title) {
  Search s{title};
  EnumWindows(&FindByTitle, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND ChildReading(HWND window, const std::string& text) {
  for (HWND c : Children(window))
    if (Text(c) == text) return c;
  return nullptr;
}

HWND ChildOfClass(HWND window, std::string_view className) {
  for (HWND c : Children(window))
    if (HasClass(c, className)) return c;
  return nullptr;
}

void DrawWhole(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Send(window, WM_NULL, 0, 0);
}

int Redraw(const std::string& title) {
  HWND window = nullptr;
  if (!WaitFor([&] { return (window = Window(title)) != nullptr; }, kWindowTimeout)) {
    std::fprintf(stderr, "still: no window \"%s\"\n", title.c_str());
    return 1;
  }
  DrawWhole(window);
  return 0;
}

int WaitForLists(const std::string& title, size_t lines, size_t items) {
  const bool done = WaitFor(
      [&] {
        HWND window = Window(title);
        HWND list = window ? ChildOfClass(window, WC_LISTVIEWA) : nullptr;
        HWND combo = window ? ChildOfClass(window, WC_COMBOBOXA) : nullptr;
        return list && combo && ListViewItems(list).size() == lines && ComboBoxItems(combo).size() == items;
      },
      kWindowTimeout);
  if (!done) {
    std::fprintf(stderr, "still: no window \"%s\" with %zu lines and %zu items\n", title.c_str(), lines, items);
    return 1;
  }
  DrawWhole(Window(title));
  return 0;
}

int HoldBar(const std::string& title, const std::string& text, int steps) {
  HWND window = nullptr;
  HWND label = nullptr;
  const bool came = WaitFor(
      [&] {
        window = Window(title);
        label = window ? ChildReading(window, text) : nullptr;
        return label != nullptr;
      },
      kWindowTimeout);
  HWND bar = came ? ChildOfClass(window, PROGRESS_CLASSA) : nullptr;
  if (!bar) {
    std::fprintf(stderr, "still: no window \"%s\" with \"%s\" and a bar\n", title.c_str(), text.c_str());
    return 1;
  }
  Send(bar, PBM_SETMARQUEE, FALSE, 0);
  const RECT r = RectInParent(bar);
  const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(bar, nullptr, 0, 0, 1, r.bottom - r.top, flags);
  Send(bar, PBM_SETPOS, 0, 0);
  SetWindowPos(bar, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, flags);
  for (int i = 0; i < steps; ++i) Send(bar, PBM_SETPOS, 0, 0);
  DrawWhole(window);
  std::fputs("held\n", stdout);
  std::fflush(stdout);
  char buffer[64];
  while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
  }
  if (Text(label) != text) {
    std::fprintf(stderr, "still: the window reads \"%s\" now\n", Text(label).c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  using ferrovane::platform::ToUtf8;
  _setmode(_fileno(stdout), _O_BINARY);
  const std::string mode = argc > 1 ? ToUtf8(argv[1]) : "";
  if (mode == "redraw" && argc == 3) return Redraw(ToUtf8(argv[2]));
  if (mode == "list" && argc == 5) return WaitForLists(ToUtf8(argv[2]), _wtoi(argv[3]), _wtoi(argv[4]));
  if (mode == "bar" && argc == 5) return HoldBar(ToUtf8(argv[2]), ToUtf8(argv[3]), _wtoi(argv[4]));
  std::fputs("usage: still.exe redraw TITLE | list TITLE LINES ITEMS | bar TITLE TEXT STEPS\n", stderr);
  return 2;
}
