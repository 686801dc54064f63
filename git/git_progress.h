// What a git run that takes long shows while it runs.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/window_layout.h"

namespace ferrovane {

// A run's progress window appears once the run has lasted this long, so that nothing flickers
// for the short ones.
inline constexpr unsigned long long kProgressDelayMs = 1000;

// "git <verb> en cours… <seconds> s", the verb being the one its command gives.
std::string GitRunProgressText(std::string_view verb, unsigned long long seconds);

// The last line of a stream that holds more than blanks, as a terminal would show it: a line
// ends at a line feed or a carriage return (git's progress rewrites its line with one), and
// loses the blanks at its end. The line being written counts as soon as it holds text. Only the
// first bytes of a very long line are kept.
class LastLine {
 public:
  void Feed(std::string_view bytes);
  // Valid UTF-8; empty when no line has held text yet.
  std::string Text() const;

 private:
  std::string last_;     // the last ended line that held text, trimmed
  std::string current_;  // the line being written
};

// The progress window. Its button has the number Windows gives the cancel button, so that Esc
// presses it.
enum ProgressWindowControl {
  ProgressCancelButton = 2,
  ProgressStatusText = 30,
  ProgressBar = 31,
  ProgressLastLine = 32,
};

inline constexpr int kProgressWindowWidth = 380;
inline constexpr int kProgressWindowHeight = 128;

// In creation order (the button last: it alone takes the focus).
extern const std::array<ControlSpec, 4> kProgressWindowControls;

}  // namespace ferrovane
