// The program's single pass: start-up, one run mode, end.
#pragma once

namespace ferrovane {

// Start-up and the chosen mode; returns the exit code when the mode has ended: 0, except for
// the askpass program, whose code tells git or ssh whether it answered.
int RunProgram();

}  // namespace ferrovane
