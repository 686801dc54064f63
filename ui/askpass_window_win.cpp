#include "ui/askpass_window.h"

#include <windows.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

#include "git/git_environment.h"
#include "platform/standard_output_win.h"
#include "platform/system_win.h"
#include "platform/text_win.h"
#include "platform/window_win.h"
#include "ui/askpass_prompt.h"

namespace ferrovane {
namespace {

// The parameters by the C run-time's rules, as git and ssh quote the prompt for us.
std::vector<std::string> PromptWords() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> result;
  if (!words) return result;
  for (int i = 1; i < count; ++i) result.push_back(platform::ToUtf8(words[i]));
  LocalFree(words);
  return result;
}

// Our open window, which git's environment names for the credential manager: the question is
// then owned by it. Null when none is named or it is gone.
HWND OurOpenWindow() {
  const std::optional<std::string> named = platform::EnvironmentVariable("GCM_MODAL_PARENTHWND");
  if (!named || named->empty() || named->find_first_not_of("0123456789") != std::string::npos) return nullptr;
  const auto window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(*named)));
  return IsWindow(window) ? window : nullptr;
}

// Writes the field's text and a line feed as UTF-8 to standard output; our copies of the answer
// are overwritten afterwards.
void WriteAnswer(HWND field) {
  const int length = GetWindowTextLengthW(field);
  std::wstring typed(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
  const int got = GetWindowTextW(field, typed.data(), static_cast<int>(typed.size()));
  const int bytes = got > 0 ? WideCharToMultiByte(CP_UTF8, 0, typed.data(), got, nullptr, 0, nullptr, nullptr) : 0;
  std::string answer(static_cast<size_t>(bytes) + 1, '\n');
  if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, typed.data(), got, answer.data(), bytes, nullptr, nullptr);
  platform::WriteStandardOutput(answer);
  SecureZeroMemory(answer.data(), answer.size());
  SecureZeroMemory(typed.data(), typed.size() * sizeof(wchar_t));
}

// The same length of blanks lands in the field's own buffer over what was typed.
void WipeField(HWND field) {
  if (!field) return;
  const int length = GetWindowTextLengthW(field);
  if (length <= 0) return;
  SetWindowTextW(field, std::wstring(static_cast<size_t>(length), L' ').c_str());
  SetWindowTextW(field, L"");
}

// The exit code for the window's answer, once it has been given.
int Answer(const platform::WindowEvent& event, HWND field) {
  if (event.kind == platform::WindowEvent::Kind::Close || event.control == AskpassRefuse) return 1;
  if (field) {
    WriteAnswer(field);
  } else {
    platform::WriteStandardOutput("yes\n");
  }
  return 0;
}

}  // namespace

bool StartedAsAskpass() {
  const std::optional<std::string> marker = platform::EnvironmentVariable(kAskpassMarkerName);
  return marker && *marker == kAskpassMarkerValue;
}

int RunAskpass() {
  const std::string prompt = JoinPromptWords(PromptWords());
  const AskpassKind kind = KindOfPrompt(prompt, platform::EnvironmentVariable("SSH_ASKPASS_PROMPT").value_or(""));
  const AskpassLayout layout = AskpassLayoutFor(kind, platform::WrappedTextHeight(prompt, kAskpassPromptWidth));

  const HWND owner = OurOpenWindow();
  platform::FixedWindow window;
  if (!window.Open(kAskpassTitle, layout.width, layout.height, owner)) return 1;
  for (const ControlSpec& control : layout.controls) {
    if (!window.AddControl(control)) return 1;
  }
  platform::SetControlText(window.Control(AskpassPromptLabel), prompt);
  // Nothing of ours is in front to own it: it comes to the front itself (the program that asked
  // allowed it), so that the question is never hidden behind another program.
  if (!owner) SetForegroundWindow(window.Hwnd());
  const HWND field = window.Control(AskpassField);
  SetFocus(field ? field : window.Control(kind == AskpassKind::Notice ? AskpassRefuse : AskpassAccept));

  platform::WindowEvent event;
  do {
    event = window.WaitForEvent();
  } while (event.kind == platform::WindowEvent::Kind::Control && event.control != AskpassAccept &&
           event.control != AskpassRefuse);
  const int code = Answer(event, field);
  WipeField(field);
  return code;
}

}  // namespace ferrovane
