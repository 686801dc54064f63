// The start-up check of git: "--version", "git version" in its answer, the warning otherwise.
// It runs before nothing: it starts beside the first git run of what the program does (after
// that run's start, which so never waits for it), and is settled before the first thing the user
// sees (a box, a window, the status text), so that its warning, when due, still comes first.
#pragma once

#include <optional>

#include "git/git_runner.h"

namespace ferrovane {

class StartupCheck {
 public:
  StartupCheck() = default;
  StartupCheck(const StartupCheck&) = delete;
  StartupCheck& operator=(const StartupCheck&) = delete;

  // Starts git --version in the program's folder, unless it has been started.
  void Start();
  // Its run, started.
  StartedGit& Run();
  // Waits for the end of the run (started now if need be) and shows the warning when git is
  // missing or is no git; once, later calls hand back the first answer. False when the user
  // stopped the check: nothing more is to be shown then, and the program ends.
  bool Settle();
  // True once Settle has found that the user stopped the check.
  bool Stopped() const { return settled_ && !*settled_; }

 private:
  GitCall call_{VersionCommand()};
  std::optional<StartedGit> run_;
  std::optional<bool> settled_;
};

// Finishes the run beside the check (started now if it was not, after the run), settling the
// check as soon as it has ended, before the run's own end is waited for. No check: the run alone.
// False when the user stopped the check, which stopped the run too: it is finished all the same,
// as a stopped run, or with its outcome when git had ended before the stop, and tells what git
// did; nothing is to run after it.
bool FinishBesideCheck(StartedGit& run, StartupCheck* check);

}  // namespace ferrovane
