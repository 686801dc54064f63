// The program's single pass: start-up, one run mode, end.
#pragma once

namespace ferrovane {

// True when git at its fixed path answers "--version"; otherwise shows the start-up warning.
bool CheckGitPresent();

// Start-up and the chosen mode; returns when the mode has ended.
void RunProgram();

}  // namespace ferrovane
