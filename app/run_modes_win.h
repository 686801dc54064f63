// The run modes: one git operation from the command line, or the interactive side.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "git/startup_check_win.h"
#include "platform/window_libraries_win.h"
#include "ui/commit_window.h"
#include "ui/main_window.h"
#include "ui/window_start.h"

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

// What the interactive side starts before anything else, so that its window comes sooner: the
// window's git runs in the named folder (WindowStart: in the window mode, for the commit window
// and the history; the first run asks its question first), then the check of git, then the
// window libraries, whose start (under Wine, the display's) takes longer than git's answer.
class InteractiveStart {
 public:
  InteractiveStart(const StartupValues& values, StartupCheck& check);
  InteractiveStart(const InteractiveStart&) = delete;
  InteractiveStart& operator=(const InteractiveStart&) = delete;

  std::optional<WindowStart> window;

 private:
  std::optional<platform::WindowLibraries> libraries_;
};

bool IsInteractive(RunMode mode);

// One git operation, as the IDE's tool buttons ask for it, its first run beside the check.
void RunCommandLineOperation(const StartupValues& values, StartupCheck& check);

// The first run's question, the assistant, the window, or the commit window and its commit; the
// check is settled before the first of them shows.
void RunInteractive(const StartupValues& values, InteractiveStart& started, StartupCheck& check);

}  // namespace ferrovane
