// The git world of a test: the bridge at C:\Program Files\Git\cmd\git.exe (installed by the
// harness, running the real git), its call log, guards that take git away or put another
// program in its place, and Git() for setting up real repositories.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace ferrovane::wine {

// One line of calls.log: one run of the bridge.
struct GitCall {
  std::string folder;                         // working folder, Windows form
  std::optional<std::string> terminalPrompt;  // GIT_TERMINAL_PROMPT; nullopt: not set
  std::optional<std::string> ownerWindow;     // GCM_MODAL_PARENTHWND; nullopt: not set
  std::string commandLine;                    // raw text after the program name
  std::vector<std::string> args;              // the arguments its C run-time library gave it
};
std::ostream& operator<<(std::ostream& os, const GitCall& call);
// The GCM_MODAL_PARENTHWND of a run owned by the window: its handle in decimal.
std::optional<std::string> OwnedBy(HWND window);

// One log line, without its line end: TAB-separated fields (folder, GIT_TERMINAL_PROMPT and
// GCM_MODAL_PARENTHWND each or "<unset>", raw command line, then each argument), with \\ \t \n \r
// escaped inside fields. Throws on a line with fewer than four fields.
GitCall ParseGitCallLine(std::string_view line);
// Every call logged so far, in order; none when there is no log.
std::vector<GitCall> ReadGitCalls();
void ClearGitCalls();

// While it lives, git.exe is renamed to git.exe.off and `program` (when not empty) is copied in
// its place; at the end everything is put back.
class GitReplacedBy {
 public:
  explicit GitReplacedBy(const std::string& program);
  ~GitReplacedBy();
  GitReplacedBy(const GitReplacedBy&) = delete;
  GitReplacedBy& operator=(const GitReplacedBy&) = delete;
};

// While it lives there is no git.exe at the expected path.
class NoGit : public GitReplacedBy {
 public:
  NoGit() : GitReplacedBy(std::string()) {}
};

struct GitResult {
  DWORD exitCode = 0;
  std::string out;
  std::string err;
};
std::ostream& operator<<(std::ostream& os, const GitResult& r);

// Runs git (through the bridge) in workDir, for fixtures; throws when it can't be started or
// doesn't end within the timeout. The call log is left as it was found, so that it shows the
// product's calls only.
GitResult Git(const std::string& workDir, const std::vector<std::string>& args,
              std::chrono::milliseconds timeout = std::chrono::seconds(60));

}  // namespace ferrovane::wine
