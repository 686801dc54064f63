/*
 * Recognises message boxes, reads them into records and answers them, by hand or from a background
 * thread. BoxWatcher scans the process's top-level windows at short intervals; a new box is read,
 * given to the answerer, answered and then published to the waiting test. The list of handled
 * boxes belongs to the thread alone, while the records and the stop flag are shared under the
 * mutex, with one condition variable announcing changes to both.
 */
#include "tests/wine/driver/message_box.h"

#include <algorithm>

#include "tests/wine/driver/window_query.h"

namespace ferrovane::wine {
namespace {

constexpr DWORD kIconPollMs = 20;
constexpr ULONGLONG kIconPatienceMs = 3000;  // a loaded machine paints late
constexpr DWORD kScanMs = 10;
constexpr ULONGLONG kAnswerAgainMs = 1000;
// Counts the first answer too, so an unheard one is repeated at most four times.
constexpr int kAnswerPresses = 5;

// None counts as settled, so a box without an icon is done after two readings and doesn't use up
// the whole patience.
bool IsStandardIcon(IconKind k) { return k != IconKind::Unknown; }

}  // namespace

std::ostream& operator<<(std::ostream& os, const MessageBoxRecord& box) {
  os << "{title \"" << box.title << "\", text \"" << box.text << "\", icon " << ToString(box.icon)
     << " (" << box.iconDetail << "), buttons [";
  for (size_t i = 0; i < box.buttons.size(); ++i) os << (i ? " " : "") << box.buttons[i];
  os << "], owner ";
  if (box.owner) os << "\"" << box.ownerTitle << "\"";
  else os << "none";
  return os << ", answer " << box.answer << ", after " << box.seenAfter.count() << " ms}";
}

bool IsMessageBox(HWND window) {
  return HasClass(window, "#32770") && Control(window, kMessageBoxTextId) != nullptr;
}

MessageBoxRecord ReadMessageBox(HWND box) {
  MessageBoxRecord r;
  r.window = box;
  r.title = Text(box);
  r.text = Text(Control(box, kMessageBoxTextId));
  for (HWND c : Children(box)) {
    // Hidden buttons are left out, as the user couldn't press them.
    if (!HasClass(c, "Button") || !IsWindowVisible(c)) continue;
    r.buttons.push_back(GetDlgCtrlID(c));
    // The button Enter presses, drawn as the default.
    if ((GetWindowLongW(c, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) r.defaultButton = GetDlgCtrlID(c);
  }
  r.owner = GetWindow(box, GW_OWNER);
  if (r.owner) r.ownerTitle = Text(r.owner);

  // The icon is read off the screen, which the box may not have reached yet, or only in part:
  // a reading counts once the next one, a little later, is the same standard icon.
  const HWND icon = FindIconStatic(box);
  const ULONGLONG giveUpAt = GetTickCount64() + kIconPatienceMs;
  IconReading reading = ReadIcon(icon);
  for (;;) {
    // Checked before each new reading, so a box that closes meanwhile or never shows a known icon
    // still ends the loop, with the last reading kept.
    if (!IsWindow(box) || GetTickCount64() >= giveUpAt) break;
    Sleep(kIconPollMs);
    const IconReading next = ReadIcon(icon);
    const bool settled = IsStandardIcon(next.kind) && next.kind == reading.kind;
    reading = next;
    if (settled) break;
  }
  r.icon = reading.kind;
  r.iconDetail = reading.detail;
  return r;
}

void AnswerMessageBox(HWND box, int buttonId) {
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
               reinterpret_cast<LPARAM>(Control(box, buttonId)));
}

// Buttons 6 and 7 (Yes, No) give 6; a box whose buttons couldn't be found gets IDOK.
int DefaultAnswer(const MessageBoxRecord& box) {
  if (box.buttons.empty() ||
      std::find(box.buttons.begin(), box.buttons.end(), IDOK) != box.buttons.end())
    return IDOK;
  return box.buttons.front();
}

BoxWatcher::BoxWatcher(DWORD processId, BoxAnswerer answerer)
    : processId_(processId),
      answerer_(answerer ? std::move(answerer) : BoxAnswerer(&DefaultAnswer)),
      startedAt_(GetTickCount64()),
      thread_([this] { Run(); }) {}

BoxWatcher::~BoxWatcher() { Stop(); }

void BoxWatcher::Run() {
  std::vector<HandledBox> handled;  // boxes recorded and still open
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      // Serves as the pause between scans and as the stop signal: Stop wakes it at once, without
      // waiting out the interval.
      if (changed_.wait_for(lock, std::chrono::milliseconds(kScanMs), [this] { return stop_; })) break;
    }
    Scan(handled);
  }
  // One more look after the stop, so a box that opened since the last scan is still recorded.
  Scan(handled);
}

void BoxWatcher::Scan(std::vector<HandledBox>& handled) {
  // Windows can reuse a handle, so closed boxes are dropped; otherwise a new box with the same
  // handle would be skipped as already handled.
  std::erase_if(handled, [](const HandledBox& h) { return !IsWindow(h.window); });
  // An answer that reached a box still settling in can go unheard: answer again after a while.
  for (HandledBox& h : handled) {
    if (h.answer == kLeaveOpen || h.presses >= kAnswerPresses || GetTickCount64() - h.pressedAt < kAnswerAgainMs)
      continue;
    AnswerMessageBox(h.window, h.answer);
    h.pressedAt = GetTickCount64();
    ++h.presses;
  }
  for (HWND w : TopLevelWindows(processId_)) {
    if (std::any_of(handled.begin(), handled.end(), [w](const HandledBox& h) { return h.window == w; })) continue;
    if (!IsWindowVisible(w) || !IsMessageBox(w)) continue;
    // Reading can take seconds and the answerer is the test's code, so both run without the mutex,
    // on this thread.
    MessageBoxRecord r = ReadMessageBox(w);
    r.seenAfter = std::chrono::milliseconds(GetTickCount64() - startedAt_);
    r.answer = answerer_(r);
    if (r.answer != kLeaveOpen) AnswerMessageBox(w, r.answer);
    handled.push_back({w, r.answer, GetTickCount64(), 1});
    {
      // The answer has already been posted when the record appears, so a test woken by it may find
      // the box closed.
      std::lock_guard lock(mutex_);
      boxes_.push_back(std::move(r));
    }
    changed_.notify_all();
  }
}

bool BoxWatcher::WaitForBoxes(size_t n, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return boxes_.size() >= n; });
}

std::vector<MessageBoxRecord> BoxWatcher::Boxes() const {
  std::lock_guard lock(mutex_);
  return boxes_;
}

// Can be called again, since a joined thread is no longer joinable. The answerer must not call it:
// a thread can't join itself.
void BoxWatcher::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

}  // namespace ferrovane::wine
