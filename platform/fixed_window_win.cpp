#include "platform/fixed_window_win.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/controls_win.h"
#include "platform/foreground_win.h"
#include "platform/open_questions_win.h"
#include "platform/text_win.h"
#include "res/resource_ids.h"

namespace ferrovane::platform {
namespace {

constexpr wchar_t kWindowClass[] = L"FerrovaneWindow";
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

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

}  // namespace

FixedWindow::~FixedWindow() {
  Close();
  if (font_) DeleteObject(font_);
}

bool FixedWindow::Open(const std::string& title, int innerWidth, int innerHeight, HWND owner) {
  if (!Create(title, innerWidth, innerHeight, owner, WS_VISIBLE)) return false;
  over_ = owner;  // a disabled owner gets the activation back when this one closes
  BecomeOpenWindow(window_);
  return true;
}

bool FixedWindow::OpenQuestion(const std::string& title, int innerWidth, int innerHeight, HWND owner) {
  AsQuestion();
  if (!Create(title, innerWidth, innerHeight, owner, 0)) return false;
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
  const DWORD frameStyle = kFrameStyle | (smallest_.cx > 0 ? WS_THICKFRAME | WS_MAXIMIZEBOX : 0);
  RECT frame{0, 0, ScaleForDpi(innerWidth, dpi_.x), ScaleForDpi(innerHeight, dpi_.y)};
  AdjustWindowRectEx(&frame, frameStyle, FALSE, WS_EX_CONTROLPARENT);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // Over its owner, as a message box stands; else in the middle of the primary screen.
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner) GetWindowRect(owner, &area);
  const int x = area.left + CenteredEdge(area.right - area.left, width);
  const int y = area.top + CenteredEdge(area.bottom - area.top, height);

  // A question is marked before anything can see it: it is created hidden and shown once marked.
  const DWORD shownAtOnce = question_ ? 0 : visible;
  window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, ToWide(title).c_str(), frameStyle | shownAtOnce, x,
                            y, width, height, owner, nullptr, GetModuleHandleW(nullptr), this);
  if (!window_) return false;
  if (question_) {
    MarkAsQuestion(window_);
    if (visible) ShowWindow(window_, SW_SHOW);
  }
  SetProgramIcons(window_);
  UpdateWindow(window_);

  font_ = CreateMessageFont();
  toolTips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  return true;
}

HWND FixedWindow::AddControl(const ControlSpec& entry) {
  // A list's lines are ready before it first asks for one.
  if (entry.kind == ControlKind::List || entry.kind == ControlKind::CheckList) lists_[entry.number].Clear();
  return CreateControl(window_, entry, dpi_, font_);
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
    // Enter on a list whose lines are activated: the dialog manager would take it for the
    // default button.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN && GetParent(msg.hwnd) == window_) {
      const int number = GetDlgCtrlID(msg.hwnd);
      if (std::find(activating_.begin(), activating_.end(), number) != activating_.end()) {
        pending_.push_back({WindowEvent::Kind::Control, number});
        continue;
      }
    }
    if (filter_ && (msg.hwnd == window_ || IsChild(window_, msg.hwnd)) && filter_(msg)) continue;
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
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    if (self && self->question_) UnmarkQuestion(window);
  }
  try {
    if (self && self->hook_) {
      LRESULT result = 0;
      if (self->hook_(message, wParam, lParam, result)) return result;
    }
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
        case WM_GETMINMAXINFO: {
          if (self->smallest_.cx <= 0) break;
          RECT frame{0, 0, ScaleForDpi(self->smallest_.cx, self->dpi_.x), ScaleForDpi(self->smallest_.cy, self->dpi_.y)};
          AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                             WS_EX_CONTROLPARENT);
          auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
          limits->ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
          return 0;
        }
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
          if (header->code == NM_DBLCLK &&
              std::find(self->activating_.begin(), self->activating_.end(), static_cast<int>(header->idFrom)) !=
                  self->activating_.end() &&
              reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem >= 0) {
            self->pending_.push_back({WindowEvent::Kind::Control, static_cast<int>(header->idFrom)});
            return 0;
          }
          if (header->code == LVN_ITEMCHANGED) {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            if ((change->uChanged & LVIF_STATE) && ((change->uNewState ^ change->uOldState) & LVIS_SELECTED))
              self->pending_.push_back({WindowEvent::Kind::Selection, static_cast<int>(header->idFrom)});
            break;
          }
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

}  // namespace ferrovane::platform
