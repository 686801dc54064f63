// A small window program for testing the driver's window helpers across processes before the
// product has windows: an Edit, a one-column list view and a button at known places. The button asks, in a
// box owned by the window, whether to close; Yes ends the program with exit code 7.
#include <windows.h>
#include <commctrl.h>

namespace {

constexpr int kEditId = 101;
constexpr int kListId = 102;
constexpr int kCloseId = 103;
constexpr int kClosedExitCode = 7;

LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      if (LOWORD(wp) == kCloseId &&
          MessageBoxW(w, L"Fermer la fen\u00EAtre ?", L"Probe", MB_YESNO | MB_ICONQUESTION) == IDYES)
        DestroyWindow(w);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(kClosedExitCode);
      return 0;
  }
  return DefWindowProcW(w, msg, wp, lp);
}

HWND Child(HWND parent, LPCWSTR cls, LPCWSTR text, DWORD style, int id, int x, int y, int cx, int cy) {
  return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                         nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &Proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"FerrovaneProbe";
  RegisterClassW(&wc);
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  HWND w = CreateWindowExW(0, wc.lpszClassName, L"Probe window", WS_OVERLAPPEDWINDOW, 50, 50, 320,
                           240, nullptr, nullptr, instance, nullptr);
  Child(w, L"Edit", L"\u00E9dition", WS_BORDER | ES_AUTOHSCROLL, kEditId, 10, 10, 200, 22);
  HWND list = Child(w, WC_LISTVIEWW, L"", WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER, kListId, 10, 40, 200, 50);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = 180;
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  const wchar_t* lines[] = {L"un", L"deux \u00E9", L""};
  for (int i = 0; i < 3; ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = const_cast<wchar_t*>(lines[i]);
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  Child(w, L"Button", L"Fermer", BS_PUSHBUTTON, kCloseId, 10, 100, 80, 24);
  ShowWindow(w, SW_SHOW);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return static_cast<int>(m.wParam);
}
