#include "platform/window_win.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/question_window_win.h"
#include "platform/standard_output_win.h"
#include "platform/text_win.h"
#include "res/resource_ids.h"

namespace ferrovane::platform {
namespace {

constexpr wchar_t kWindowClass[] = L"FerrovaneWindow";
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr UINT kMarqueeMilliseconds = 30;  // between two steps of a running bar

bool RegisterWindowClass(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    wc.lpszClassName = kWindowClass;
    return RegisterClassExW(&wc) != 0;
  }();
  return registered;
}

// The program's own icon, at the sizes the system draws for this display: the small one in the
// title bar, the large one for Alt+Tab and the task bar. Programs without it keep the class icon.
void SetProgramIcons(HWND window) {
  const struct {
    WPARAM which;
    int width, height;
  } kinds[] = {{ICON_SMALL, SM_CXSMICON, SM_CYSMICON}, {ICON_BIG, SM_CXICON, SM_CYICON}};
  for (const auto& kind : kinds) {
    auto icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(FERROVANE_ICON), IMAGE_ICON,
                                              GetSystemMetrics(kind.width), GetSystemMetrics(kind.height), LR_SHARED));
    if (icon) SendMessageW(window, WM_SETICON, kind.which, reinterpret_cast<LPARAM>(icon));
  }
}

HFONT CreateMessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return nullptr;
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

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

// The one column spans the list's inner width, the vertical scroll bar excluded once it shows,
// so that a long line is cut at the right edge rather than scrolled to.
// Sized again only when the width changed (the scroll bar came or went): a list filled piece by
// piece as git writes is not redrawn for every piece.
void FitColumnToList(HWND list) {
  RECT inner{};
  GetClientRect(list, &inner);
  const int width = inner.right - inner.left;
  if (SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0) == width) return;
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(width, 0));
}

void PrepareList(HWND list) {
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
               LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  FitColumnToList(list);
}

// Letters typed in a list select the next line that begins with them, as in any list.
LRESULT FindLine(const std::map<int, ListLines>& lists, const NMLVFINDITEMW& request) {
  const auto found = lists.find(static_cast<int>(request.hdr.idFrom));
  const LVFINDINFOW& what = request.lvfi;
  if (found == lists.end() || !(what.flags & (LVFI_STRING | LVFI_PARTIAL)) || !what.psz) return -1;
  return found->second.Find(what.psz, request.iStart, (what.flags & LVFI_PARTIAL) != 0, (what.flags & LVFI_WRAP) != 0);
}

bool IsEditControl(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  return lstrcmpiW(name, L"Edit") == 0;
}

}  // namespace

void AllowForegroundForWhatWeStart() { AllowSetForegroundWindow(ASFW_ANY); }

int WrappedTextHeight(const std::string& text, int width) {
  const Dpi dpi = DisplayDpi();
  HDC screen = GetDC(nullptr);
  if (!screen) return 0;
  HFONT font = CreateMessageFont();
  const HGDIOBJ previous = font ? SelectObject(screen, font) : nullptr;
  std::wstring wide = ToWide(text);
  RECT r{0, 0, ScaleForDpi(width, dpi.x), 0};
  DrawTextW(screen, wide.c_str(), static_cast<int>(wide.size()), &r,
            DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS);
  if (previous) SelectObject(screen, previous);
  if (font) DeleteObject(font);
  ReleaseDC(nullptr, screen);
  // Back to 96-DPI units, rounded up so that the last line is never cut.
  return static_cast<int>((static_cast<long long>(r.bottom - r.top) * 96 + dpi.y - 1) / dpi.y);
}

Dpi DisplayDpi() {
  Dpi dpi;
  if (HDC screen = GetDC(nullptr)) {
    dpi.x = GetDeviceCaps(screen, LOGPIXELSX);
    dpi.y = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  return dpi;
}

FixedWindow::~FixedWindow() {
  Close();
  if (font_) DeleteObject(font_);
}

bool FixedWindow::Open(const std::string& title, int innerWidth, int innerHeight, HWND owner) {
  if (!Create(title, innerWidth, innerHeight, owner, WS_VISIBLE)) return false;
  BecomeOpenWindow(window_);
  return true;
}

bool FixedWindow::OpenQuestion(const std::string& title, int innerWidth, int innerHeight, HWND owner) {
  if (!Create(title, innerWidth, innerHeight, owner, 0)) return false;
  MarkAsQuestion(window_);
  BecomeOpenWindow(window_);
  ShowWindow(window_, SW_SHOW);
  // On top even where the system refuses the foreground: a question is never hidden.
  SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  BringToFront(window_);
  UpdateWindow(window_);
  return true;
}

bool FixedWindow::OpenOverOpenWindow(const std::string& title, int innerWidth, int innerHeight, HWND behind) {
  // The focus moves to it only from a window of ours: the user may be working elsewhere.
  DWORD foregroundProcess = 0;
  GetWindowThreadProcessId(GetForegroundWindow(), &foregroundProcess);
  const bool ours = foregroundProcess == GetCurrentProcessId();
  const HWND owner = OpenWindow();
  if (!Create(title, innerWidth, innerHeight, owner, 0)) return false;
  over_ = owner;
  if (behind) {
    SetWindowPos(window_, behind, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_SHOWWINDOW);
  } else {
    ShowWindow(window_, ours ? SW_SHOW : SW_SHOWNOACTIVATE);
  }
  UpdateWindow(window_);
  return true;
}

bool FixedWindow::OpenHidden(const std::string& title, int innerWidth, int innerHeight) {
  return Create(title, innerWidth, innerHeight, nullptr, 0);
}

void FixedWindow::Show() {
  if (!window_) return;
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
  BecomeOpenWindow(window_);
}

bool FixedWindow::Create(const std::string& title, int innerWidth, int innerHeight, HWND owner, DWORD visible) {
  if (!RegisterWindowClass(&FixedWindow::Procedure)) return false;
  dpi_ = DisplayDpi();
  RECT frame{0, 0, ScaleForDpi(innerWidth, dpi_.x), ScaleForDpi(innerHeight, dpi_.y)};
  AdjustWindowRectEx(&frame, kFrameStyle, FALSE, WS_EX_CONTROLPARENT);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // Over its owner, as a message box stands; else in the middle of the primary screen.
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner) GetWindowRect(owner, &area);
  const int x = area.left + CenteredEdge(area.right - area.left, width);
  const int y = area.top + CenteredEdge(area.bottom - area.top, height);

  window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, ToWide(title).c_str(), kFrameStyle | visible, x, y,
                            width, height, owner, nullptr, GetModuleHandleW(nullptr), this);
  if (!window_) return false;
  SetProgramIcons(window_);
  UpdateWindow(window_);

  font_ = CreateMessageFont();
  toolTips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  return true;
}

HWND FixedWindow::AddControl(const ControlSpec& entry) {
  if (entry.kind == ControlKind::ProgressBar) {
    // Its class comes with the common controls, which a program without windows never started.
    static const bool started = [] {
      INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS};
      return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)started;
  }
  const ControlClass cls = ClassFor(entry.kind);
  const int height = ScaleForDpi(entry.height, dpi_.y);
  // A drop-down list's window height includes its opened list.
  const int createHeight = entry.kind == ControlKind::DropDown ? height * 10 : height;
  HWND control = CreateWindowExW(cls.exStyle, cls.className, ToWide(entry.text).c_str(),
                                 WS_CHILD | WS_VISIBLE | (TakesFocus(entry.kind) ? WS_TABSTOP : 0) | cls.style,
                                 ScaleForDpi(entry.x, dpi_.x),
                                 ScaleForDpi(entry.y, dpi_.y), ScaleForDpi(entry.width, dpi_.x), createHeight, window_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.number)),
                                 GetModuleHandleW(nullptr), nullptr);
  if (!control) return nullptr;
  if (font_) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  if (entry.kind == ControlKind::TextField || entry.kind == ControlKind::SecretField)
    SendMessageW(control, EM_SETLIMITTEXT, kTextFieldLimit, 0);
  if (entry.kind == ControlKind::DropDown) SetClosedHeight(control, height);
  if (entry.kind == ControlKind::List) {
    lists_[entry.number].Clear();
    PrepareList(control);
  }
  if (entry.kind == ControlKind::ProgressBar) SendMessageW(control, PBM_SETMARQUEE, TRUE, kMarqueeMilliseconds);
  return control;
}

void ListLines::Clear() {
  text_.clear();
  starts_.clear();
}

void ListLines::Reserve(size_t characters, size_t lines) {
  // Doubling at least, so that pieces that come one after another still cost a copy each only
  // now and then.
  if (text_.capacity() < text_.size() + characters) text_.reserve(std::max(text_.size() + characters, 2 * text_.capacity()));
  if (starts_.capacity() < starts_.size() + lines) starts_.reserve(std::max(starts_.size() + lines, 2 * starts_.capacity()));
}

void ListLines::Add(std::wstring_view line) {
  starts_.push_back(text_.size());
  text_.append(line);
  text_.push_back(L'\0');
}

int ListLines::Find(std::wstring_view text, int start, bool prefix, bool wrap) const {
  const size_t count = Count();
  if (count == 0 || text.empty()) return -1;
  const size_t first = start > 0 && static_cast<size_t>(start) < count ? static_cast<size_t>(start) : 0;
  for (size_t step = 0; step < count; ++step) {
    const size_t index = (first + step) % count;
    if (index < first && !wrap) break;
    const size_t length = (index + 1 < count ? starts_[index + 1] : text_.size()) - starts_[index] - 1;
    if (prefix ? length < text.size() : length != text.size()) continue;
    if (CompareStringOrdinal(Line(index), static_cast<int>(text.size()), text.data(), static_cast<int>(text.size()),
                             TRUE) == CSTR_EQUAL)
      return static_cast<int>(index);
  }
  return -1;
}

void FixedWindow::ClearList(int number) {
  lists_[number].Clear();
  HWND list = Control(number);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  FitColumnToList(list);
}

void FixedWindow::ShowMoreLines(int number) {
  HWND list = Control(number);
  SendMessageW(list, LVM_SETITEMCOUNT, lists_[number].Count(), LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
  FitColumnToList(list);
}

void FixedWindow::SetToolTip(int number, const std::string& text) {
  HWND control = Control(number);
  if (!toolTips_ || !control) return;
  std::wstring wide = ToWide(text);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  // Mouse messages reach the tool tips through WaitForEvent: a subclassed control pays for
  // every message it gets (filling a list of 100,000 lines took seconds instead of 0.1 s).
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = wide.data();
  SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

WindowEvent FixedWindow::WaitForEvent() {
  while (pending_.empty()) {
    MSG msg;
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for whoever loops outside
      return {};
    }
    if (got == -1) return {};
    // Ctrl+A selects the whole text of a field (the edit control does not do it everywhere).
    if (msg.message == WM_CHAR && msg.wParam == 1 && IsChild(window_, msg.hwnd) && IsEditControl(msg.hwnd)) {
      SendMessageW(msg.hwnd, EM_SETSEL, 0, -1);
      continue;
    }
    if (toolTips_ && msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST && IsChild(window_, msg.hwnd))
      SendMessageW(toolTips_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    if (IsDialogMessageW(window_, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  const WindowEvent event = pending_.front();
  pending_.erase(pending_.begin());
  return event;
}

std::optional<WindowEvent> FixedWindow::PollEvent() {
  MSG msg;
  while (pending_.empty() && window_ && PeekMessageW(&msg, window_, 0, 0, PM_REMOVE)) {
    if (IsDialogMessageW(window_, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The timers of its controls (the steps of a running bar) too: Wine hands a timer only to a
  // filter that names the timer's own window.
  for (HWND child = window_ ? GetWindow(window_, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT))
    while (PeekMessageW(&msg, child, WM_TIMER, WM_TIMER, PM_REMOVE)) DispatchMessageW(&msg);
  if (pending_.empty()) return std::nullopt;
  const WindowEvent event = pending_.front();
  pending_.erase(pending_.begin());
  return event;
}

void FixedWindow::Close() {
  if (!window_) return;
  CloseWindowOfOurs(window_, over_);
  window_ = nullptr;
}

LRESULT CALLBACK FixedWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The window's object comes with its first message and is known from then on.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<FixedWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  try {
    if (self) {
      switch (message) {
        case WM_COMMAND:
          // Clicks of controls only: keyboard shortcuts of the dialog manager carry no control,
          // and a change of a field's text or of a selection is no event to wait for.
          if (lParam != 0 && HIWORD(wParam) == BN_CLICKED)
            self->pending_.push_back({WindowEvent::Kind::Control, LOWORD(wParam)});
          return 0;
        case WM_CLOSE:
          self->pending_.push_back({WindowEvent::Kind::Close, 0});
          return 0;
        case WM_WINDOWPOSCHANGING: {
          auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
          if (!self->neverAboveQuestions_ || (position->flags & SWP_NOZORDER)) break;
          if (const HWND question = LowestOpenQuestion()) {
            position->hwndInsertAfter = question;
            position->flags |= SWP_NOOWNERZORDER;
          }
          break;
        }
        case WM_NOTIFY: {
          // A list asks for the text of a line it is about to draw, or that another program reads.
          const auto* header = reinterpret_cast<const NMHDR*>(lParam);
          if (header->code == LVN_ODFINDITEMW) 
            return FindLine(self->lists_, *reinterpret_cast<const NMLVFINDITEMW*>(lParam));
          if (header->code != LVN_GETDISPINFOW) break;
          const auto found = self->lists_.find(static_cast<int>(header->idFrom));
          auto* item = &reinterpret_cast<NMLVDISPINFOW*>(lParam)->item;
          if (found == self->lists_.end() || !(item->mask & LVIF_TEXT) || item->cchTextMax <= 0) return 0;
          const ListLines& lines = found->second;
          const size_t index = static_cast<size_t>(item->iItem);
          lstrcpynW(item->pszText, index < lines.Count() ? lines.Line(index) : L"", item->cchTextMax);
          return 0;
        }
        default:
          break;
      }
    }
  } catch (...) {
    return 0;  // nothing may cross into the system's code; the event is lost, the window lives
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

std::string ControlText(HWND control) {
  const int length = GetWindowTextLengthW(control);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return ToUtf8(text);
}

void WriteFieldLineAndWipe(HWND field) {
  const int length = GetWindowTextLengthW(field);
  std::wstring typed(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
  const int got = GetWindowTextW(field, typed.data(), static_cast<int>(typed.size()));
  const int bytes = got > 0 ? WideCharToMultiByte(CP_UTF8, 0, typed.data(), got, nullptr, 0, nullptr, nullptr) : 0;
  std::string line(static_cast<size_t>(bytes) + 1, '\n');
  if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, typed.data(), got, line.data(), bytes, nullptr, nullptr);
  WriteStandardOutput(line);
  SecureZeroMemory(line.data(), line.size());
  SecureZeroMemory(typed.data(), typed.size() * sizeof(wchar_t));
  WipeField(field);
}

void WipeField(HWND field) {
  const int length = field ? GetWindowTextLengthW(field) : 0;
  if (length <= 0) return;
  // The same length of blanks lands in the field's buffer over what was typed.
  SetWindowTextW(field, std::wstring(static_cast<size_t>(length), L' ').c_str());
  SetWindowTextW(field, L"");
}

HWND ExistingWindow(const std::string& decimalHandle) {
  if (decimalHandle.empty() || decimalHandle.size() > 20 ||
      decimalHandle.find_first_not_of("0123456789") != std::string::npos)
    return nullptr;
  const auto window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(decimalHandle)));
  return IsWindow(window) ? window : nullptr;
}

void BringToFront(HWND window) { SetForegroundWindow(window); }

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
