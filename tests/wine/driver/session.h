// A running Ferrovane.exe, watched from the outside: its message boxes are recorded and
// answered in the background while the test thread drives its windows.
//
//   LaunchOptions options;          (designated initializers that leave fields out warn in GCC 12)
//   options.tail = " --status";
//   Session s(options);
//   ASSERT_TRUE(s.WaitForBoxes(1));
//   const RunResult& r = s.WaitForExit();
//
// RunFerrovane(options) does all of it in one call, for command-line tests.
#pragma once

#include <windows.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/wine/driver/child.h"
#include "tests/wine/driver/message_box.h"

namespace ferrovane::wine {

struct LaunchOptions {
  std::string tail;            // exact text after the quoted exe path, e.g. " --status"
  std::string workDir;         // empty: the driver's current folder
  std::vector<EnvChange> env;  // changes to a copy of the driver's environment
  std::chrono::milliseconds timeout{60000};  // from the start; then the process is killed
  BoxAnswerer answer;          // null: DefaultAnswer (OK, else the first button)
  std::string program;         // empty: FerrovaneExe()
};

struct RunResult {
  DWORD exitCode = 0;
  std::string out;  // standard output, as bytes
  std::string err;  // standard error, as bytes
  std::vector<MessageBoxRecord> boxes;  // in order of appearance
  bool timedOut = false;                // killed at the timeout
  std::chrono::milliseconds elapsed{0}; // start to exit
};

// For failure messages: everything in the result, output quoted.
std::ostream& operator<<(std::ostream& os, const RunResult& r);

class Session {
 public:
  explicit Session(LaunchOptions options = {});  // throws when the program can't be started
  ~Session();                                    // kills the program if it still runs
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  DWORD ProcessId() const { return child_.Id(); }
  bool Running() const { return child_.Running(); }

  bool WaitForBoxes(size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  std::vector<MessageBoxRecord> Boxes() const { return watcher_.Boxes(); }
  // A visible top-level window of the process (see FindTopLevel); null at the timeout.
  HWND WaitForWindow(std::string_view className, std::string_view title = {},
                     std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

  // Waits for the exit until the launch timeout, killing the program then. Later calls return
  // the same result.
  const RunResult& WaitForExit();

 private:
  LaunchOptions options_;
  ULONGLONG startedAt_;
  Child child_;
  BoxWatcher watcher_;
  std::optional<RunResult> result_;
};

RunResult RunFerrovane(LaunchOptions options = {});

}  // namespace ferrovane::wine
