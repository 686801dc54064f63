// Starting a program the way a test needs it: exact command line, working folder, changed
// environment, standard output and error captured as bytes by reader threads.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/handle_win.h"

namespace ferrovane::wine {

// One change to the child's copy of the driver's environment.
struct EnvChange {
  std::string name;
  std::optional<std::string> value;  // nullopt: the variable is removed

  static EnvChange Set(std::string name, std::string value) { return {std::move(name), std::move(value)}; }
  static EnvChange Unset(std::string name) { return {std::move(name), std::nullopt}; }
};

// Quotes one argument so that the Microsoft C run-time rules split it back unchanged; an
// argument that needs no quotes is returned as it is.
std::string QuoteArgument(const std::string& arg);
// The text to put after a program name: each argument preceded by one blank.
std::string CommandTail(const std::vector<std::string>& args);
// The same for Ferrovane, as the IDE writes it: Ferrovane drops every double quote and takes
// backslashes as they are, so a word with blanks (or an empty one) goes in quotes and nothing
// is escaped. A word cannot hold a double quote.
std::string FerrovaneTail(const std::vector<std::string>& args);

struct ChildOptions {
  std::string program;         // full path of the .exe
  std::string tail;            // exact text after the quoted program path (see CommandTail)
  std::string workDir;         // empty: the driver's own current folder
  std::vector<EnvChange> env;  // applied in order, names without regard to case
};

// Reads a pipe into memory until its writers are gone, polling so that it can also be told to
// give up (a grandchild may keep the pipe open after the child has exited).
class PipeReader {
 public:
  explicit PipeReader(platform::Handle readEnd);
  ~PipeReader();
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;

  // Waits for the end of the pipe, at most `grace` longer, and returns everything read.
  std::string Finish(std::chrono::milliseconds grace);

 private:
  void Run();

  platform::Handle pipe_;
  std::mutex mutex_;
  std::string bytes_;
  std::atomic<std::uint64_t> stopAt_{UINT64_MAX};  // GetTickCount64 value
  std::thread thread_;
};

// A started program. The destructor ends it if it is still running.
class Child {
 public:
  explicit Child(const ChildOptions& options);  // throws when it cannot be started
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  DWORD Id() const { return process_.id; }
  HANDLE Process() const { return process_.process.Get(); }
  bool Running() const;
  // True when the program exited within the timeout.
  bool Wait(std::chrono::milliseconds timeout);
  void Kill();
  DWORD ExitCode() const;
  // After the program has ended: all of its standard output / error.
  std::string TakeStdout();
  std::string TakeStderr();

 private:
  platform::ProcessHandles process_;
  std::optional<PipeReader> out_;
  std::optional<PipeReader> err_;
};

}  // namespace ferrovane::wine
