/*
 * Shows one repository's history in a window with its own message loop, so both entry points
 * return only once it is closed. They find the top level with git first, then a HistoryWindow on
 * the stack builds its controls and starts reading commits. Procedure passes messages to Handle,
 * which shares them between commits_ and commit_, and the callback given to Start shows a commit's
 * details. Handlers never destroy the window: they set closeAsked_, and Run leaves its loop and
 * closes it.
 */
#include "ui/history_window_win.h"

#include <commctrl.h>

#include <algorithm>

#include "base/window_layout.h"
#include "git/git_operations.h"
#include "git/repo_resolution_win.h"
#include "platform/controls_win.h"
#include "platform/display_win.h"
#include "platform/foreground_win.h"
#include "platform/open_window_win.h"
#include "platform/text_win.h"
#include "ui/history_commit_win.h"
#include "ui/history_commits_win.h"
#include "ui/history_window.h"

namespace ferrovane {
namespace {

constexpr wchar_t kHistoryWindowClass[] = L"FerrovaneHistoryWindow";
constexpr int kMargin = 8;
constexpr int kFieldHeight = 24;
constexpr int kLabelWidth = 60;

class HistoryWindow {
 public:
  // Opens the window on the top level's history, then runs it until it is closed.
  void Run(const std::string& topLevel, HWND owner) {
    if (!Register()) return;
    const platform::Dpi dpi = platform::DisplayDpi();
    dpi_ = dpi.y;
    RECT frame{0, 0, ScaleForDpi(kHistoryWindowWidth, dpi.x), ScaleForDpi(kHistoryWindowHeight, dpi.y)};
    // Grows the rectangle so that the scaled size is the client area's; left and top go negative,
    // hence the subtractions below.
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const int x = std::max<int>(0, area.left + CenteredEdge(area.right - area.left, width));
    const int y = std::max<int>(0, area.top + CenteredEdge(area.bottom - area.top, height));
    font_ = platform::CreateMessageFont();
    // Procedure gets this object through the last argument. window_ stays null until the call
    // returns, so messages sent during creation get the default handling.
    window_ = CreateWindowExW(0, kHistoryWindowClass, platform::ToWide(kHistoryWindowTitle).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, y, width, height, owner, nullptr,
                              GetModuleHandleW(nullptr), this);
    if (!window_ || !Build()) {
      if (window_) DestroyWindow(window_);
      window_ = nullptr;
      if (font_) DeleteObject(font_);
      return;
    }
    const HWND before = platform::OpenWindow();
    // Remembered so that Close enables only an owner that this window disabled.
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    Layout();
    ShowWindow(window_, SW_SHOW);
    platform::BecomeOpenWindow(window_);
    if (!owner) platform::BringToFront(window_);  // the IDE started us: in front of it
    SetFocus(commits_.List());
    commits_.Start(topLevel, [this, topLevel](const CommitRef& commit) { commit_.Show(topLevel, commit); });
    MSG msg;
    // closeAsked_ is tested before GetMessageW, which would otherwise wait for one more message; 0
    // from it means WM_QUIT, -1 an error.
    while (window_ && !closeAsked_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
      // Taken before IsDialogMessageW, which would turn Esc into an IDCANCEL command that Handle
      // has no case for.
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE && (msg.hwnd == window_ || IsChild(window_, msg.hwnd))) {
        closeAsked_ = true;
        continue;
      }
      // Moves the focus on Tab; true means the message is already processed and must not be
      // dispatched again.
      if (IsDialogMessageW(window_, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (window_) Close(owner, ownerWasEnabled);
    platform::BecomeOpenWindow(before);
    // Deleted after the window is closed, because the controls use the font without owning it.
    if (font_) DeleteObject(font_);
  }

 private:
  static bool Register() {
    // The static runs this once per process and keeps the answer: registering the same class again
    // would fail when the window is reopened.
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof(wc);
      wc.lpfnWndProc = &HistoryWindow::Procedure;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
      wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
      wc.lpszClassName = kHistoryWindowClass;
      return RegisterClassExW(&wc) != 0;
    }();
    return registered;
  }

  // The controls, from top to bottom.
  bool Build() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // The number travels in the menu argument and comes back as the low word of WM_COMMAND. The 10
    // by 10 size only lasts until Layout.
    const auto child = [&](const wchar_t* kind, const std::string& text, DWORD style, DWORD extended, int number) {
      const HWND control = CreateWindowExW(extended, kind, platform::ToWide(text).c_str(), WS_CHILD | WS_VISIBLE | style,
                                           0, 0, 10, 10, window_,
                                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(number)), instance, nullptr);
      if (control && font_) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
      return control;
    };
    filterLabel_ = child(L"STATIC", kFilterLabelText, SS_NOPREFIX, 0, HistoryFilterLabel);
    filterField_ = child(L"EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, HistoryFilterField);
    if (!filterLabel_ || !filterField_ || !commits_.Create(window_, HistoryCommitList, dpi_)) return false;
    return commit_.Create(window_, font_);
  }

  void Layout() {
    RECT client{};
    // A minimized window gets WM_SIZE too, so HistoryLayout can be given a width and height of 0.
    GetClientRect(window_, &client);
    const auto s = [this](int value) { return ScaleForDpi(value, dpi_); };
    const HistoryPlaces p = HistoryLayout(client.right, client.bottom, s(kMargin), s(kFieldHeight), s(kLabelWidth));
    const auto place = [](HWND control, const Box& box) { MoveWindow(control, box.x, box.y, box.width, box.height, TRUE); };
    place(filterLabel_, p.filterLabel);
    place(filterField_, p.filterField);
    commits_.Place(p.commitList);
    commit_.Place(p.details, p.files, p.diff);
  }

  void Close(HWND owner, bool ownerWasEnabled) {
    // The owner takes input again before this one goes, so that the system hands it the activation.
    if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
    // window_ is cleared before the window goes, so that messages sent while it is destroyed fail
    // Procedure's comparison and reach the default procedure, not Handle.
    const HWND window = window_;
    window_ = nullptr;
    platform::CloseWindowOfOurs(window, nullptr);
  }

  // Cases that return leave handled true and their result stands; those that break reach the end,
  // where false sends the message on to DefWindowProcW.
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    switch (message) {
      case WM_SIZE:
        Layout();
        return 0;
      case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize.x = ScaleForDpi(kHistoryWindowMinWidth, dpi_);
        limits->ptMinTrackSize.y = ScaleForDpi(kHistoryWindowMinHeight, dpi_);
        return 0;
      }
      case WM_COMMAND:
        if (LOWORD(wParam) == HistoryFilterField && HIWORD(wParam) == EN_CHANGE) {
          commits_.Filter(platform::ControlText(filterField_));
          return 0;
        }
        break;
      case WM_NOTIFY: {
        LRESULT result = 0;
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (commits_.OnNotify(header, result) || commit_.OnNotify(header, result)) return result;
        break;
      }
      case kHistoryMessage:
        if (wParam == kLogRun || wParam == kFirstScreenRun) {
          commits_.OnReaderMessage();
        } else {
          commit_.OnReaderMessage(wParam);
        }
        return 0;
      case kDiffViewMessage:
        commit_.OnDiffMessage(wParam);
        return 0;
      case WM_CLOSE:
        // Not left to DefWindowProcW, which would destroy the window at once, before Close has
        // enabled the owner again.
        closeAsked_ = true;
        return 0;
      default:
        break;
    }
    handled = false;
    return 0;
  }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<HistoryWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    try {
      if (self && self->window_ == window) {
        bool handled = false;
        const LRESULT result = self->Handle(message, wParam, lParam, handled);
        if (handled) return result;
      }
    } catch (...) {
      return 0;  // nothing may cross into the system's code
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  HWND window_ = nullptr;
  HWND filterLabel_ = nullptr;
  HWND filterField_ = nullptr;
  bool closeAsked_ = false;
  HFONT font_ = nullptr;
  int dpi_ = 96;
  HistoryCommits commits_;
  HistoryCommit commit_;
};

// The top level of the folder's repository, or the status's failure box (after the offer to
// trust a repository of another user's). False then.
bool TopLevel(GitCall& lookup, const std::function<void()>& again) {
  if (lookup.ExitCode == 0) return true;
  if (lookup.Cancelled) return false;
  // If the lookup is run again, it refills the same GitCall, so the outcome tested here and the
  // top level read by the caller are the latest run's.
  return FinishStatus(lookup, {}, again) || GitStatusOutcome(lookup) == 1;
}

}  // namespace

void ShowHistoryWindow(const std::string& folder, HWND owner) {
  GitCall lookup = TopLevelCall(folder);
  lookup.OwnerWindow = owner;
  RunGit(lookup);
  if (!TopLevel(lookup, [&] { RunGit(lookup); })) return;
  HistoryWindow window;
  window.Run(TopLevelFrom(lookup, folder), owner);
}

void ShowHistory(WindowStart& start, StartupCheck& check) {
  if (!start.AwaitTopLevel(check, true)) return;
  GitCall& lookup = start.topLevel;
  // AwaitTopLevel's own path is only tested for presence: a lookup run again here may give
  // another, so it is read from the call afterwards.
  if (!TopLevel(lookup, [&] { RunGit(lookup); })) return;
  HistoryWindow window;
  window.Run(TopLevelFrom(lookup, start.folder), nullptr);
}

}  // namespace ferrovane
