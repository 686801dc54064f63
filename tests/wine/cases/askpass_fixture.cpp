/*
 * Finds a visible askpass window by polling the desktop, then copies what it shows into a plain
 * snapshot. Answering works from the window handle in that snapshot, so a caller waits first and
 * answers while the window still exists.
 */
#include "tests/wine/cases/askpass_fixture.h"

#include "platform/text_win.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {

std::optional<AskpassSeen> WaitForAskpass(std::chrono::milliseconds timeout, HWND skip) {
  const std::wstring title = platform::ToWide(kAskpassTitle);
  HWND found = nullptr;
  WaitFor(
      [&] {
        // Each search resumes after the last window found, so a skipped, hidden or half-built one
        // does not mask a later match.
        for (HWND w = FindWindowExW(nullptr, nullptr, L"FerrovaneWindow", title.c_str()); w;
             w = FindWindowExW(nullptr, w, L"FerrovaneWindow", title.c_str())) {
          if (w != skip && IsWindowVisible(w) && Control(w, kAskpassPrompt)) {
            found = w;
            return true;
          }
        }
        return false;
      },
      timeout);
  if (!found) return std::nullopt;
  AskpassSeen seen;
  seen.window = found;
  GetWindowThreadProcessId(found, &seen.processId);
  seen.prompt = Text(Control(found, kAskpassPrompt));
  // Left at nullopt without a field, which keeps "no field" apart from "a field that shows its
  // text".
  if (HWND field = Control(found, kAskpassField)) seen.hidden = (Style(field) & ES_PASSWORD) != 0;
  for (int id : {kAskpassAccept, kAskpassRefuse}) {
    if (HWND button = Control(found, id)) seen.buttons.push_back(Text(button));
  }
  seen.owner = GetWindow(found, GW_OWNER);
  return seen;
}

void AnswerAskpass(const AskpassSeen& seen, int button, const std::string& typed) {
  if (HWND field = Control(seen.window, kAskpassField)) {
    const std::wstring wide = platform::ToWide(typed);
    Send(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  }
  Click(Control(seen.window, button));
}

}  // namespace ferrovane::wine
