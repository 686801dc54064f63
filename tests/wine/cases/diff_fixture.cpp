/*
 * Supports tests of the diff window from launch to exit: the program is started on one file, its
 * window is read once the content has settled, and Esc ends the session. Expected line prefixes
 * are built here too, and the clipboard can be emptied before a copy and read after it.
 */
#include "tests/wine/cases/diff_fixture.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include "platform/text_win.h"
#include "tests/wine/driver/controls.h"

namespace ferrovane::wine {

// Each number is right-aligned in six columns plus a space, and 0 leaves its column blank: (12, 0)
// gives four spaces, "12", then eight spaces. Numbers may have at most six digits.
std::string Gutter(int oldNumber, int newNumber) {
  std::string gutter;
  for (const int n : {oldNumber, newNumber}) {
    const std::string digits = n ? std::to_string(n) : std::string();
    gutter.append(6 - digits.size(), ' ').append(digits).push_back(' ');
  }
  return gutter;
}

Shown WaitForDiff(const Session& session, const std::string& path, size_t atLeast) {
  Shown shown;
  shown.window =
      session.WaitForWindow(kDiffWindowClass, std::string(kDiffTitlePrefix).append(path), std::chrono::seconds(20));
  if (!shown.window) return shown;
  const HWND list = Control(shown.window, kDiffLines);
  // The count, then the line above: both still for a moment (a binary change's sizes come last).
  std::string last = "\x01";
  WaitFor([&] {
    if (static_cast<size_t>(Send(list, LVM_GETITEMCOUNT, 0, 0)) < atLeast) return false;
    const std::string kind = Text(Control(shown.window, kDiffKindLabel));
    // The first label read never equals the initial "\x01", so settling takes at least two reads,
    // 300 ms apart.
    const bool still = kind == last;
    last = kind;
    Sleep(300);
    return still;
  });
  shown.kind = last;
  shown.lines = ListViewItems(list, 0, 400);
  return shown;
}

void CloseByEscape(Session& session, HWND window) {
  PostKeyPress(Control(window, kDiffLines), VK_ESCAPE);
  const RunResult& result = session.WaitForExit();
  EXPECT_FALSE(result.timedOut) << "Esc closes the window, and the program ends";
}

void EmptyTheClipboard() {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  CloseClipboard();
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    // The clipboard owns this memory: it is copied while locked, then unlocked but not freed.
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = platform::ToUtf8(wide);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

LaunchOptions DiffOf(const std::string& file) {
  LaunchOptions options;
  options.tail = FerrovaneTail({"--diff", "--project", file});
  options.env = {EnvChange::Unset("PB_TOOL_Project")};
  return options;
}

}  // namespace ferrovane::wine
