/*
 * Reads and drives windows of another process through handles and messages. Searches list the
 * top-level windows of a process id and filter them by visibility, class and title. Texts and list
 * items go through Send, whose time limit turns an unanswered message into 0, which the readers
 * here treat as empty. Nothing is cached, so each call sees the windows as they are then.
 */
#include "tests/wine/driver/window_query.h"

#include <cwctype>

#include "platform/text_win.h"

namespace ferrovane::wine {

using platform::ToUtf8;
using platform::ToWide;

namespace {

bool SameText(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

struct TopLevelSearch {
  DWORD pid;
  std::vector<HWND> found;
};

// Returning TRUE keeps EnumWindows going, so all windows of the process are gathered, in the order
// it delivers them.
BOOL CALLBACK CollectTopLevel(HWND w, LPARAM lp) {
  auto* s = reinterpret_cast<TopLevelSearch*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid == s->pid) s->found.push_back(w);
  return TRUE;
}

}  // namespace

std::vector<HWND> TopLevelWindows(DWORD processId) {
  TopLevelSearch s{processId, {}};
  EnumWindows(&CollectTopLevel, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND FindTopLevel(DWORD processId, std::string_view className, std::string_view title) {
  for (HWND w : TopLevelWindows(processId)) {
    if (!IsWindowVisible(w)) continue;
    if (!className.empty() && !HasClass(w, className)) continue;
    // The title must match exactly, case included, unlike the class. It is tested last because
    // Text sends messages that a busy program may be slow to answer.
    if (!title.empty() && Text(w) != title) continue;
    return w;
  }
  return nullptr;
}

HWND WaitForTopLevel(DWORD processId, std::string_view className, std::string_view title,
                     std::chrono::milliseconds timeout) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeout.count());
  for (;;) {
    // Looking comes before the clock, so a timeout of 0 still makes one search.
    if (HWND w = FindTopLevel(processId, className, title)) return w;
    if (GetTickCount64() >= end) return nullptr;
    Sleep(10);
  }
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
  return out;
}

HWND Control(HWND parent, int id) { return GetDlgItem(parent, id); }

std::string Text(HWND window) {
  if (!window) return {};
  const LRESULT n = Send(window, WM_GETTEXTLENGTH, 0, 0);
  if (n <= 0) return {};
  // One extra place for the terminating null, which WM_GETTEXT counts in the buffer size but not
  // in its result. The text may change between the two messages, so the final length is what was
  // really copied.
  std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
  const LRESULT got =
      Send(window, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()));
  buf.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return ToUtf8(buf);
}

std::string ClassName(HWND window) {
  wchar_t buf[256];
  const int n = GetClassNameW(window, buf, 256);
  return n > 0 ? ToUtf8(std::wstring_view(buf, n)) : std::string();
}

bool HasClass(HWND window, std::string_view className) {
  wchar_t buf[256];
  const int n = GetClassNameW(window, buf, 256);
  return n > 0 && SameText(std::wstring_view(buf, n), ToWide(className));
}

LONG_PTR Style(HWND window) { return GetWindowLongPtrW(window, GWL_STYLE); }

RECT ScreenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

RECT ClientRect(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r;
}

RECT RectInParent(HWND control) {
  RECT r = ScreenRect(control);
  // The RECT is converted as two points, its corners. With the parent's client area starting at
  // (100,200) on the screen, a control at (110,230) comes out at (10,30).
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

LRESULT Send(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD_PTR result = 0;
  // A timeout and a true result of 0 look the same to the caller.
  if (!SendMessageTimeoutW(w, msg, wp, lp, SMTO_ABORTIFHUNG, static_cast<UINT>(kMessageTimeout.count()), &result))
    return 0;
  return static_cast<LRESULT>(result);
}

std::vector<std::string> ItemTexts(HWND control, UINT countMessage, UINT lengthMessage, UINT textMessage) {
  std::vector<std::string> items;
  const LRESULT count = Send(control, countMessage, 0, 0);
  // An error count of -1 runs no pass and gives an empty list. An item without text still adds an
  // empty string, so positions in the result stay equal to the control's indexes.
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT len = Send(control, lengthMessage, static_cast<WPARAM>(i), 0);
    std::wstring buf(len > 0 ? static_cast<size_t>(len) + 1 : 1, L'\0');
    const LRESULT got = Send(control, textMessage, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf.data()));
    buf.resize(got > 0 ? static_cast<size_t>(got) : 0);
    items.push_back(ToUtf8(buf));
  }
  return items;
}

// Only the parent is told; the button itself receives no message. The parent finds the control
// number in the low word of wParam and BN_CLICKED in the high word.
void Click(HWND button) {
  PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

}  // namespace ferrovane::wine
