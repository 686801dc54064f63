// The program's single pass: start-up, one run mode, end.
#pragma once

namespace ferrovane {

// True when git at its fixed path answers "--version"; otherwise shows the start-up warning.
bool CheckGitPresent();

// Start-up and the chosen mode; returns the exit code when the mode has ended: 0, except for
// the askpass program, whose code tells git or ssh whether it answered.
int RunProgram();

}  // namespace ferrovane
