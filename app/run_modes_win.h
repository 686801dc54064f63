// The run modes: one git operation from the command line, or the interactive side.
#pragma once

#include <string>
#include <vector>

#include "app/command_line.h"

namespace ferrovane {

// What start-up settles, written once and read by the modes.
struct StartupValues {
  std::string settingsFile;
  std::vector<std::string> parameters;
  CommandLineOptions options;
  RunMode mode = RunMode::FirstRun;
};

void RunChosenMode(const StartupValues& values);

}  // namespace ferrovane
