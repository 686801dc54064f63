// The run modes: one git operation from the command line, or the interactive side.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "git/repo_resolution_win.h"
#include "platform/window_libraries_win.h"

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

// What the interactive side starts at once, while git answers --version, so that its window
// comes sooner: the window's first git run, the lookup of the repository's top level (in the
// window mode and for the commit window; the first run asks its question first), and the window
// libraries, whose start (under Wine, the display's) takes longer than git's answer.
class InteractiveStart {
 public:
  explicit InteractiveStart(const StartupValues& values);
  InteractiveStart(const InteractiveStart&) = delete;
  InteractiveStart& operator=(const InteractiveStart&) = delete;

  // The window's lookup: the one started, else one started now.
  StartedTopLevel& TopLevel();

 private:
  const StartupValues& values_;
  std::optional<platform::WindowLibraries> libraries_;
  std::optional<StartedTopLevel> topLevel_;
};

bool IsInteractive(RunMode mode);

// One git operation, as the IDE's tool buttons ask for it.
void RunCommandLineOperation(const StartupValues& values);

// The first run's question, the assistant, the window, or the commit window and its commit.
void RunInteractive(const StartupValues& values, InteractiveStart& started);

}  // namespace ferrovane
