/*
 * Shows one path's change in a window of its own and holds the caller until that window is closed.
 * ShowDiffWindow first asks git for the top level, then for the status of the path; a failure or
 * an unchanged path ends the call there, before any window exists. Otherwise DiffWindow creates
 * the window and its view, disables the owner and runs its own message loop. The window procedure
 * finds the object through the window's user data and passes messages on to the view.
 */
#include "ui/diff_window_win.h"

#include <algorithm>

#include "base/path_parts.h"
#include "base/window_layout.h"
#include "git/git_operations.h"
#include "git/repo_resolution_win.h"
#include "git/view_commands.h"
#include "git/view_reader_win.h"
#include "platform/display_win.h"
#include "platform/message_box_win.h"
#include "platform/open_window_win.h"
#include "platform/text_win.h"
#include "ui/diff_view_win.h"
#include "ui/diff_window.h"

namespace ferrovane {
namespace {

constexpr wchar_t kDiffWindowClass[] = L"FerrovaneDiffWindow";
constexpr int kPadding = 8;

class DiffWindow {
 public:
  // Opens the window and shows the entry's change in it, then runs it until it is closed.
  void Run(const std::string& topLevel, const PathStatus& status, HWND owner) {
    if (!Register()) return;
    const platform::Dpi dpi = platform::DisplayDpi();
    dpi_ = dpi.y;
    RECT frame{0, 0, ScaleForDpi(kDiffWindowWidth, dpi.x), ScaleForDpi(kDiffWindowHeight, dpi.y)};
    // The constants give the inner size. The call grows the rectangle outwards by the frame, so
    // left and top turn negative and the outer size has to be taken as a difference.
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner) GetWindowRect(owner, &area);
    // Centred on the owner, or on the primary screen without one; x and y are then held at 0 or
    // more.
    const int x = std::max<int>(0, area.left + CenteredEdge(area.right - area.left, width));
    const int y = std::max<int>(0, area.top + CenteredEdge(area.bottom - area.top, height));
    font_ = platform::CreateMessageFont();
    // `this` travels as the creation parameter for Procedure to store. Messages sent during this
    // call still find window_ null and get the default handling.
    window_ = CreateWindowExW(0, kDiffWindowClass, platform::ToWide(kDiffWindowTitlePrefix + status.path).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, y, width, height, owner, nullptr,
                              GetModuleHandleW(nullptr), this);
    if (!window_) return;
    if (!view_.Create(window_, kDiffKindLabel, kDiffLines, font_)) {
      DestroyWindow(window_);
      return;
    }
    const HWND before = platform::OpenWindow();
    // Only an owner that was enabled is disabled here and enabled again by Close; one that was
    // already disabled stays so.
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    // A size message during creation would have been passed over, as window_ was not yet set, so
    // the view is placed here before it shows.
    Layout();
    ShowWindow(window_, SW_SHOW);
    platform::BecomeOpenWindow(window_);
    SetFocus(view_.List());
    view_.Show(topLevel, status);
    MSG msg;
    // Ends when Close has cleared window_, when WM_CLOSE has set the flag, or when GetMessageW
    // returns 0 (WM_QUIT) or -1 (an error).
    while (window_ && !closeAsked_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
      // Esc is caught before dispatch because the focus is usually in a child control, whose key
      // messages never pass through this window's procedure.
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE && (msg.hwnd == window_ || IsChild(window_, msg.hwnd))) {
        Close(owner, ownerWasEnabled);
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // After Esc window_ is already null, so Close does not run twice.
    if (window_) Close(owner, ownerWasEnabled);
    platform::BecomeOpenWindow(before);
    if (font_) DeleteObject(font_);
  }

 private:
  static bool Register() {
    // The static is set by the first call and kept: the class is registered once per process, and
    // a failure is remembered rather than tried again.
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof(wc);
      wc.lpfnWndProc = &DiffWindow::Procedure;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
      wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
      wc.lpszClassName = kDiffWindowClass;
      return RegisterClassExW(&wc) != 0;
    }();
    return registered;
  }

  void Layout() {
    RECT client{};
    GetClientRect(window_, &client);
    const int padding = ScaleForDpi(kPadding, dpi_);
    InflateRect(&client, -padding, -padding);
    view_.Place(client);
  }

  void Close(HWND owner, bool ownerWasEnabled) {
    // The owner takes input again before this one goes, so that the system hands it the activation.
    if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
    // window_ is cleared first, so messages that arrive while the window goes down no longer match
    // it in Procedure and do not reach the view.
    const HWND window = window_;
    window_ = nullptr;
    platform::CloseWindowOfOurs(window, owner);
  }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // Null for the messages that come before WM_NCCREATE, such as the first WM_GETMINMAXINFO;
    // these fall through to DefWindowProcW.
    auto* self = reinterpret_cast<DiffWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    try {
      if (self && self->window_ == window) {
        switch (message) {
          case WM_SIZE:
            self->Layout();
            return 0;
          case WM_GETMINMAXINFO: {
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMinTrackSize.x = ScaleForDpi(kDiffWindowMinWidth, self->dpi_);
            limits->ptMinTrackSize.y = ScaleForDpi(kDiffWindowMinHeight, self->dpi_);
            return 0;
          }
          // Activation gives the focus to the frame itself; it is handed on so that keys go to the
          // list.
          case WM_SETFOCUS:
            SetFocus(self->view_.List());
            return 0;
          case WM_NOTIFY: {
            LRESULT result = 0;
            if (self->view_.OnNotify(*reinterpret_cast<const NMHDR*>(lParam), result)) return result;
            break;
          }
          case kDiffViewMessage:
            self->view_.OnReaderMessage(wParam);
            return 0;
          // Only the flag is set. Passing the message on would let DefWindowProcW destroy the
          // window before Close has enabled the owner.
          case WM_CLOSE:
            self->closeAsked_ = true;
            return 0;
          default:
            break;
        }
      }
    } catch (...) {
      return 0;  // nothing may cross into the system's code
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  HWND window_ = nullptr;
  bool closeAsked_ = false;
  HFONT font_ = nullptr;
  int dpi_ = 96;
  DiffView view_;
};

// A short view run to its end, its lines joined by the separator they had.
struct ShortRun {
  bool ok = false;
  std::string errors;
  std::string text;
};
// Blocks until git ends: the reader gets no window to post to, and Wait comes before Look. Each
// line gets its separator back, the last one too, so the lines a and b with '\0' become "a\0b\0".
ShortRun RunToEnd(GitCommand command, const std::string& folder, char separator) {
  ViewReader reader(std::move(command), folder, nullptr, 0, 0, separator);
  reader.Wait();
  ShortRun run;
  reader.Look([&](const ViewText& text, const ViewReader::State& state) {
    run.ok = state.exitCode == 0;
    run.errors = state.errors;
    for (size_t i = 0; i < text.Count(); ++i) run.text.append(text.Line(i)).push_back(separator);
  });
  return run;
}

// The status's failure box for a run that failed as the status would.
void ShowStatusFailure(const ShortRun& run) {
  // A finished call is put together by hand so that GitStatusOutcome can report it. ShortRun keeps
  // no exit code, so 128, git's code for a fatal error, is filled in.
  GitCall failed{StatusCommand()};
  failed.ExitCode = 128;
  failed.Errors = run.errors;
  GitStatusOutcome(failed);
}

}  // namespace

void ShowDiffWindow(const std::string& folder, const std::string& path, HWND owner, bool pathFromTop) {
  GitCall topLevel = TopLevelCall(folder);
  topLevel.OwnerWindow = owner;
  RunGit(topLevel);
  if (topLevel.ExitCode != 0) {
    // A cancelled call ends without a box.
    if (!topLevel.Cancelled) GitStatusOutcome(topLevel);
    return;
  }
  const std::string top = TopLevelFrom(topLevel, folder);
  // The path is relative to the folder the run starts in, hence the choice between the top level
  // and the given folder.
  const ShortRun status = RunToEnd(PathStatusCommand(path), pathFromTop ? top : folder, '\0');
  if (!status.ok) {
    ShowStatusFailure(status);
    return;
  }
  const PathStatus entry = PathStatusFrom(status.text);
  if (!entry.found) {
    // A path without a file name part is named whole in the box.
    std::string name = FileNamePart(path);
    if (name.empty()) name = path;
    platform::ShowMessage(kDiffBoxTitle, NoChangeText(name), platform::MessageKind::Information);
    return;
  }
  DiffWindow window;
  window.Run(top, entry, owner);
}

void ShowFileDiff(const std::string& folder, const std::string& fileName, StartupCheck& check) {
  std::string statusText;
  // Only success matters here; the text is dropped, since ShowDiffWindow asks for the status of
  // the one path itself. The name is relative to the folder, so pathFromTop is false.
  if (!GitStatus(folder, kNoOwnerWindow, statusText, &check)) return;
  ShowDiffWindow(folder, fileName, nullptr, false);
}

}  // namespace ferrovane
