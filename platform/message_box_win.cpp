#include "platform/message_box_win.h"

#include <windows.h>

#include "base/message_text.h"
#include "platform/text_win.h"
#include "platform/open_window_win.h"

namespace ferrovane::platform {
namespace {

UINT StyleOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information: return MB_OK | MB_ICONINFORMATION;
    case MessageKind::Warning: return MB_OK | MB_ICONWARNING;
    case MessageKind::Error: return MB_OK | MB_ICONERROR;
    case MessageKind::Question: return MB_YESNO;
    case MessageKind::QuestionNoByDefault: return MB_YESNO | MB_DEFBUTTON2;
  }
  return MB_OK;
}

}  // namespace

bool ShowMessage(const std::string& title, const std::string& text, MessageKind kind) {
  // The box belongs to our open window whatever is in front: it disables that window for as
  // long as it is open, so that no click on it can wait in the queue to run afterwards.
  const std::wstring wideText = ToWide(CutMessageText(text));
  const std::wstring wideTitle = ToWide(title);
  return RunModal([&](HWND owner) {
    // Without a window of ours the box must still come to the front: the IDE started us.
    const UINT style = StyleOf(kind) | (owner ? 0 : MB_SETFOREGROUND);
    return MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(), style);
  }) == IDYES;
}

}  // namespace ferrovane::platform
