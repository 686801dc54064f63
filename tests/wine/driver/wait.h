// Waiting for another process to get somewhere: a condition polled until it holds or the time
// is up, never a fixed sleep.
#pragma once

#include <windows.h>

#include <chrono>

namespace ferrovane::wine {

// What a test allows a step of the program (a window, a box, a git run) to take.
inline constexpr auto kStepTimeout = std::chrono::seconds(15);

// True once the condition holds, false when it still does not at the timeout.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds timeout = kStepTimeout) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeout.count());
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(10);
  }
}

}  // namespace ferrovane::wine
