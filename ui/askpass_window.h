// Ferrovane as git's and ssh's askpass program: one question in one window of ours.
#pragma once

namespace ferrovane {

// True when the program was started as an askpass program (FERROVANE_ASKPASS=1).
bool StartedAsAskpass();

// Asks the prompt of the command line and returns the exit code: 0 when OK or Oui wrote the
// answer on standard output, 1 when nothing was written (Annuler, Non, the window closed).
int RunAskpass();

}  // namespace ferrovane
