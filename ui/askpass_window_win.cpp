#include "ui/askpass_window.h"

#include <optional>
#include <string>

#include "git/git_environment.h"
#include "platform/controls_win.h"
#include "platform/display_win.h"
#include "platform/fixed_window_win.h"
#include "platform/foreground_win.h"
#include "platform/secret_field_win.h"
#include "platform/standard_output_win.h"
#include "platform/system_win.h"
#include "ui/askpass_prompt.h"

namespace ferrovane {
namespace {

using platform::WindowEvent;

// Our open window, which git's environment names for the credential manager: the question is
// then owned by it. Null when none is named or it is gone.
HWND OurOpenWindow() {
  return platform::ExistingWindow(platform::EnvironmentVariable("GCM_MODAL_PARENTHWND").value_or(""));
}

// The exit code for the window's answer, once the answer is written.
int Answer(const WindowEvent& event, HWND field) {
  if (event.kind == WindowEvent::Kind::Close || event.control == AskpassRefuse) return 1;
  if (field) {
    platform::WriteFieldLineAndWipe(field);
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
  // git and ssh quote the prompt by the run-time's rules.
  const std::string prompt = JoinPromptWords(platform::RunTimeParameters());
  const AskpassKind kind = KindOfPrompt(prompt, platform::EnvironmentVariable("SSH_ASKPASS_PROMPT").value_or(""));
  const AskpassLayout layout = AskpassLayoutFor(kind, platform::WrappedTextHeight(prompt, kAskpassPromptWidth));

  const HWND owner = OurOpenWindow();
  // It stands in front of every window of ours, the progress window of the run that asks
  // included, and comes to the front itself, owned or not: the program that asked allowed it.
  platform::FixedWindow window;
  if (!window.OpenQuestion(kAskpassTitle, layout.width, layout.height, owner)) return 1;
  for (const ControlSpec& control : layout.controls) {
    if (!window.AddControl(control)) return 1;
  }
  platform::SetControlText(window.Control(AskpassPromptLabel), prompt);
  const HWND field = window.Control(AskpassField);
  platform::FocusControl(field ? field : window.Control(kind == AskpassKind::Notice ? AskpassRefuse : AskpassAccept));

  WindowEvent event;
  do {
    event = window.WaitForEvent();
  } while (event.kind == WindowEvent::Kind::Control && event.control != AskpassAccept &&
           event.control != AskpassRefuse);
  const int code = Answer(event, field);
  platform::WipeField(field);
  return code;
}

}  // namespace ferrovane
