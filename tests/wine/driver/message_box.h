// Message boxes of another process: recognising them, reading everything a test checks, and
// answering them; BoxWatcher does it in the background for one process.
#pragma once

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/wine/driver/icon_kind.h"

namespace ferrovane::wine {

// The Static that holds a message box's text.
constexpr int kMessageBoxTextId = 0xFFFF;

struct MessageBoxRecord {
  HWND window = nullptr;  // valid while the box is open
  std::string title;
  std::string text;
  IconKind icon = IconKind::None;
  std::string iconDetail;    // the pixel comparison behind `icon`
  std::vector<int> buttons;  // ids of the visible buttons (IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7)
  int defaultButton = 0;     // the id Enter presses; 0: none
  HWND owner = nullptr;      // GetWindow(GW_OWNER); null: owned by no window
  std::string ownerTitle;
  int answer = 0;            // the button id it was answered with; 0: left open
  std::chrono::milliseconds seenAfter{0};  // since the watcher started
};

std::ostream& operator<<(std::ostream& os, const MessageBoxRecord& box);

// A top-level #32770 window with a Static 0xFFFF.
bool IsMessageBox(HWND window);
// Reads a visible box; waits until its icon reads as a standard one (at most about 3 s).
MessageBoxRecord ReadMessageBox(HWND box);
// Presses the button, posted (WM_COMMAND BN_CLICKED) so a box opened by it doesn't block. Never
// WM_CLOSE: under Wine it ends even an OK-only box with IDCANCEL.
void AnswerMessageBox(HWND box, int buttonId);

// Chooses the answer to a box; kLeaveOpen leaves it for the test to handle.
using BoxAnswerer = std::function<int(const MessageBoxRecord&)>;
constexpr int kLeaveOpen = 0;
// OK if the box has it, else its first button.
int DefaultAnswer(const MessageBoxRecord& box);

// Watches, on its own thread, for message boxes of one process; records each once, in order of
// appearance, and answers it.
class BoxWatcher {
 public:
  BoxWatcher(DWORD processId, BoxAnswerer answerer);
  ~BoxWatcher();
  BoxWatcher(const BoxWatcher&) = delete;
  BoxWatcher& operator=(const BoxWatcher&) = delete;

  // True when at least n boxes have been seen within the timeout.
  bool WaitForBoxes(size_t n, std::chrono::milliseconds timeout);
  std::vector<MessageBoxRecord> Boxes() const;
  // Looks one last time, then stops the thread.
  void Stop();

 private:
  void Run();
  struct HandledBox {
    HWND window;
    int answer;
    ULONGLONG pressedAt;
    int presses;
  };
  void Scan(std::vector<HandledBox>& handled);

  DWORD processId_;
  BoxAnswerer answerer_;
  ULONGLONG startedAt_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<MessageBoxRecord> boxes_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace ferrovane::wine
