// The askpass window of whichever Ferrovane.exe git or ssh started: found by its title, read and
// answered by control number.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace ferrovane::wine {

enum AskpassNumber { kAskpassAccept = 1, kAskpassRefuse = 2, kAskpassPrompt = 210, kAskpassField = 211 };

struct AskpassSeen {
  HWND window = nullptr;
  DWORD processId = 0;
  std::string prompt;
  std::optional<bool> hidden;        // the field hides what is typed; nullopt: no field
  std::vector<std::string> buttons;  // texts of the buttons, accept first
  HWND owner = nullptr;
};

// The first visible askpass window of any process, read; nullopt when none shows in time.
// A window in `skip` (one already answered, still closing) does not count.
std::optional<AskpassSeen> WaitForAskpass(std::chrono::milliseconds timeout, HWND skip = nullptr);

// Types the text into the field (when there is one) and presses the button.
void AnswerAskpass(const AskpassSeen& seen, int button, const std::string& typed = {});

}  // namespace ferrovane::wine
