// The libraries that windows need: the common controls and COM (the folder chooser, the shell).
// Only the interactive side opens windows; the command-line modes go without them and start
// faster.
#pragma once

namespace ferrovane::platform {

// Initialises both while it lives, on this thread.
class WindowLibraries {
 public:
  WindowLibraries();
  ~WindowLibraries();
  WindowLibraries(const WindowLibraries&) = delete;
  WindowLibraries& operator=(const WindowLibraries&) = delete;

 private:
  bool comStarted_ = false;
};

}  // namespace ferrovane::platform
