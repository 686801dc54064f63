// minimal_window.exe FOLDER: the floor of the main window's opening. git status runs on a thread
// while an empty window of the main window's controls (the same table, the same title) is built
// and shown; its lines then go into the list, and the window waits until it is closed. Plain
// Win32 and the run-time, nothing of the program's own code but the table.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/bench/minimal_runner_win.h"
#include "ui/main_window_layout.h"

namespace {

using ferrovane::ControlKind;
using ferrovane::ControlSpec;

// Filled by the main thread after the git thread is joined, and read by the window procedure on
// that same main thread, so it needs no lock.
std::vector<std::wstring> lines;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == LVN_GETDISPINFOW) {
    auto& item = reinterpret_cast<NMLVDISPINFOW*>(lParam)->item;
    // The list stores no text of its own and asks for a row when it needs it. The copy is cut to
    // the list's buffer, terminator included.
    if ((item.mask & LVIF_TEXT) && static_cast<size_t>(item.iItem) < lines.size())
      lstrcpynW(item.pszText, lines[static_cast<size_t>(item.iItem)].c_str(), item.cchTextMax);
    return 0;
  }
  // The quit message ends the loop in wWinMain; the default handling below then destroys the
  // window.
  if (message == WM_CLOSE) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

// Sets style only for kinds that need one, so the caller must pass it in as 0. Unlisted kinds
// become static text.
const wchar_t* ClassFor(ControlKind kind, DWORD& style) {
  switch (kind) {
    case ControlKind::TextField:
      style = ES_AUTOHSCROLL;
      return L"EDIT";
    case ControlKind::Button:
    case ControlKind::DefaultButton:
      return L"BUTTON";
    case ControlKind::CheckBox:
      style = BS_AUTOCHECKBOX;
      return L"BUTTON";
    case ControlKind::List:
      // With LVS_OWNERDATA the list holds only a row count, and the texts come through
      // LVN_GETDISPINFOW.
      style = LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_OWNERDATA;
      return WC_LISTVIEWW;
    case ControlKind::DropDown:
      style = CBS_DROPDOWNLIST;
      return L"COMBOBOX";
    default:
      return L"STATIC";
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  using ferrovane::bench::Captured;
  using ferrovane::bench::RunCaptured;
  if (__argc < 2) return 2;
  const std::wstring folder = __wargv[1];
  Captured status;
  // The thread writes status by reference, so status may be read only after the join.
  std::thread git([&] { status = RunCaptured(ferrovane::bench::kGit + L" -c core.quotePath=false status --porcelain", folder); });

  // The list view's class must be registered before the loop below creates one.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSW wc{};
  wc.lpfnWndProc = Procedure;
  wc.hInstance = instance;
  wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
  wc.lpszClassName = L"MinimalWindow";
  RegisterClassW(&wc);
  const std::wstring title = ferrovane::bench::Wide(ferrovane::kMainWindowTitle);
  // Created without WS_VISIBLE, so the window appears only once its controls are in place.
  HWND window = CreateWindowExW(0, wc.lpszClassName, title.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0,
                                ferrovane::kMainWindowWidth + 16, ferrovane::kMainWindowHeight + 40, nullptr,
                                nullptr, instance, nullptr);
  HWND list = nullptr;
  for (const ControlSpec& c : ferrovane::kMainWindowControls) {
    DWORD style = 0;
    const wchar_t* cls = ClassFor(c.kind, style);
    HWND control = CreateWindowExW(0, cls, ferrovane::bench::Wide(c.text).c_str(), WS_CHILD | WS_VISIBLE | style, c.x,
                                   c.y, c.width, c.height, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.number)),
                                   instance, nullptr);
    if (c.kind == ControlKind::List) {
      list = control;
      // Report view shows its rows in columns, so one is needed even without a header; it takes
      // the list's full width.
      LVCOLUMNW column{};
      column.mask = LVCF_WIDTH;
      column.cx = c.width;
      SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    }
  }
  ShowWindow(window, SW_SHOW);
  // Paints at once, because the join below keeps this thread from handling messages until git has
  // ended.
  UpdateWindow(window);

  git.join();
  const std::wstring text = ferrovane::bench::Wide(status.out);
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // The count is set after the lines are complete, since from then on the list may ask for any row
  // below it.
  SendMessageW(list, LVM_SETITEMCOUNT, lines.size(), 0);

  MSG msg;
  // GetMessageW gives 0 for the quit message and -1 for an error; both end the loop.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
