#include "platform/message_box_win.h"

#include <windows.h>

#include "app/message_text.h"
#include "platform/text_win.h"

namespace ferrovane::platform {
namespace {

UINT StyleOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information: return MB_OK | MB_ICONINFORMATION;
    case MessageKind::Warning: return MB_OK | MB_ICONWARNING;
    case MessageKind::Error: return MB_OK | MB_ICONERROR;
    case MessageKind::Question: return MB_YESNO;
  }
  return MB_OK;
}

// The foreground window when it is one of ours; a box never attaches to another program.
HWND OwnForegroundWindow() {
  HWND foreground = GetForegroundWindow();
  if (!foreground) return nullptr;
  DWORD pid = 0;
  GetWindowThreadProcessId(foreground, &pid);
  return pid == GetCurrentProcessId() ? foreground : nullptr;
}

}  // namespace

bool ShowMessage(const std::string& title, const std::string& text, MessageKind kind) {
  HWND owner = OwnForegroundWindow();
  // Without a window of ours the box must still come to the front: the IDE started us.
  const UINT style = StyleOf(kind) | (owner ? 0 : MB_SETFOREGROUND);
  const int answer = MessageBoxW(owner, ToWide(CutMessageText(text)).c_str(), ToWide(title).c_str(), style);
  return answer == IDYES;
}

}  // namespace ferrovane::platform
