#include "platform/controls_win.h"

#include <commctrl.h>

#include "platform/list_lines_win.h"
#include "platform/text_win.h"

namespace ferrovane::platform {
namespace {

constexpr UINT kMarqueeMilliseconds = 30;  // between two steps of a running bar

// A kind's window class and styles; whether it is a tab stop is TakesFocus's to say.
struct ControlClass {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

ControlClass ClassFor(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
      // SS_NOTIFY lets a label receive the mouse, so that its tool tip can show.
      return {L"STATIC", SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0};
    case ControlKind::TextField:
      return {L"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::SecretField:
      return {L"EDIT", ES_LEFT | ES_AUTOHSCROLL | ES_PASSWORD, WS_EX_CLIENTEDGE};
    case ControlKind::Button:
      return {L"BUTTON", BS_PUSHBUTTON, 0};
    case ControlKind::DefaultButton:
      return {L"BUTTON", BS_DEFPUSHBUTTON, 0};
    case ControlKind::CheckBox:
      return {L"BUTTON", BS_AUTOCHECKBOX, 0};
    case ControlKind::List:
      // One column without a header, drawn from the window's own lines (see ListLines).
      return {WC_LISTVIEWW,
              LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA,
              WS_EX_CLIENTEDGE};
    case ControlKind::DropDown:
      return {L"COMBOBOX", WS_VSCROLL | CBS_DROPDOWNLIST, 0};
    case ControlKind::CutLabel:
      return {L"STATIC", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0};
    case ControlKind::ProgressBar:
      return {PROGRESS_CLASSW, PBS_MARQUEE, 0};
    case ControlKind::CheckList:
      return {WC_LISTVIEWW, LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS | LVS_OWNERDATA, WS_EX_CLIENTEDGE};
    case ControlKind::MessageArea:
      return {L"EDIT", ES_LEFT | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL, WS_EX_CLIENTEDGE};
  }
  return {L"STATIC", 0, 0};
}

// A drop-down list takes its closed height from its font: make the closed field exactly as
// tall as the table says.
void SetClosedHeight(HWND comboBox, int height) {
  // The item height read back need not be the one set (Wine adds its border), so the first
  // reading is corrected by each difference seen.
  LRESULT item = SendMessageW(comboBox, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  for (int attempt = 0; attempt < 3 && item != CB_ERR; ++attempt) {
    RECT r{};
    GetWindowRect(comboBox, &r);
    const int difference = height - (r.bottom - r.top);
    if (difference == 0 || item + difference <= 0) return;
    item += difference;
    SendMessageW(comboBox, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), item);
  }
}

}  // namespace

HWND CreateControl(HWND window, const ControlSpec& entry, Dpi dpi, HFONT font) {
  if (entry.kind == ControlKind::ProgressBar) {
    // Its class comes with the common controls, which a program without windows never started.
    static const bool started = [] {
      INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS};
      return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)started;
  }
  const ControlClass cls = ClassFor(entry.kind);
  const int height = ScaleForDpi(entry.height, dpi.y);
  // A drop-down list's window height includes its opened list.
  const int createHeight = entry.kind == ControlKind::DropDown ? height * 10 : height;
  HWND control = CreateWindowExW(cls.exStyle, cls.className, ToWide(entry.text).c_str(),
                                 WS_CHILD | WS_VISIBLE | (TakesFocus(entry.kind) ? WS_TABSTOP : 0) | cls.style,
                                 ScaleForDpi(entry.x, dpi.x),
                                 ScaleForDpi(entry.y, dpi.y), ScaleForDpi(entry.width, dpi.x), createHeight, window,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.number)),
                                 GetModuleHandleW(nullptr), nullptr);
  if (!control) return nullptr;
  if (font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (entry.kind == ControlKind::TextField || entry.kind == ControlKind::SecretField ||
      entry.kind == ControlKind::MessageArea)
    SendMessageW(control, EM_SETLIMITTEXT, kTextFieldLimit, 0);
  if (entry.kind == ControlKind::DropDown) SetClosedHeight(control, height);
  if (entry.kind == ControlKind::List) PrepareList(control);
  if (entry.kind == ControlKind::CheckList) PrepareCheckList(control);
  if (entry.kind == ControlKind::ProgressBar) SendMessageW(control, PBM_SETMARQUEE, TRUE, kMarqueeMilliseconds);
  return control;
}

bool IsEditControl(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  return lstrcmpiW(name, L"Edit") == 0;
}

std::string ControlText(HWND control) {
  const int length = GetWindowTextLengthW(control);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return ToUtf8(text);
}

void FocusControl(HWND control) { SetFocus(control); }

void SetControlText(HWND control, const std::string& text) { SetWindowTextW(control, ToWide(text).c_str()); }

void FillDropDown(HWND dropDown, const std::vector<std::string>& names) {
  SendMessageW(dropDown, CB_RESETCONTENT, 0, 0);
  for (const auto& name : names)
    SendMessageW(dropDown, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(name).c_str()));
}

void SelectByName(HWND dropDown, const std::string& name) {
  const LRESULT index = SendMessageW(dropDown, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(ToWide(name).c_str()));
  if (index != CB_ERR) SendMessageW(dropDown, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void SetChecked(HWND checkBox, bool checked) {
  SendMessageW(checkBox, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool IsChecked(HWND checkBox) { return SendMessageW(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void EnableControl(HWND control, bool enabled) { EnableWindow(control, enabled ? TRUE : FALSE); }

bool IsControlEnabled(HWND control) { return control && IsWindowEnabled(control); }

void ShowControl(HWND control, bool shown) { ShowWindow(control, shown ? SW_SHOW : SW_HIDE); }

bool IsControlShown(HWND control) { return control && IsWindowVisible(control); }

void SelectWholeText(HWND field) { SendMessageW(field, EM_SETSEL, 0, -1); }

}  // namespace ferrovane::platform
