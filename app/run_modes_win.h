// The run modes: one git operation from the command line, or the interactive side.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "git/repo_resolution_win.h"

namespace ferrovane {

// What start-up settles, written once and read by the modes.
struct StartupValues {
  std::string settingsFile;
  std::vector<std::string> parameters;
  CommandLineOptions options;
  RunMode mode = RunMode::FirstRun;
};

// The folder named by --repo or --project, else the default one.
std::string RepoFolder(const StartupValues& values);

// Runs the mode. The window's top-level lookup may already have been started (windowTopLevel).
void RunChosenMode(const StartupValues& values, std::optional<StartedTopLevel>& windowTopLevel);

}  // namespace ferrovane
