/*
 * Turns an entry of the built tools file into a process start, and git's recorded calls into
 * argument lists a test can compare. ToolStart's options feed Open, which keeps the session and
 * window the other fixture methods address, so Open comes first. The opening's calls are sorted on
 * the recorded and the expected side alike, as their order may vary.
 */
#include "tests/wine/cases/commit_window_fixture.h"

#include <algorithm>
#include <stdexcept>

#include "tests/wine/cases/program_texts.h"

namespace ferrovane::wine {
namespace {

// The Arguments of the built tools file's tool of that menu name, read as plain lines.
std::string BuiltToolArguments(const std::string& menuName) {
  std::string arguments, line;
  const std::string bytes = ReadFileBytes(BuiltToolsFile());
  for (size_t at = 0; at < bytes.size();) {
    // A last line without CRLF ends at the file's size; adding 2 then ends the loop.
    const size_t end = std::min(bytes.find("\r\n", at), bytes.size());
    line = bytes.substr(at, end - at);
    at = end + 2;
    if (line.rfind("Arguments = ", 0) == 0) arguments = line.substr(12);
    // The tool's Arguments line must precede its menu name, since the latest one read is returned.
    if (line == "MenuItemName = " + menuName) return arguments;
  }
  throw std::runtime_error("no tool " + menuName + " in the built tools file");
}

}  // namespace

LaunchOptions ToolStart(const std::string& menuName, const std::string& source) {
  std::string arguments = BuiltToolArguments(menuName);
  // Stepping over the inserted path keeps a "%FILE" inside it from being replaced again.
  for (size_t at = 0; (at = arguments.find("%FILE", at)) != std::string::npos; at += source.size())
    arguments.replace(at, 5, source);
  LaunchOptions options;
  options.tail = " " + arguments;
  options.workDir = source.substr(0, source.find_last_of('\\') + 1);
  options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
  return options;
}

std::vector<Args> OperationArgs(std::ptrdiff_t opening) {
  std::vector<Args> args;
  for (const GitCall& call : WithoutViewRuns(OperationCalls(opening))) args.push_back(call.args);
  // The smaller count keeps the sort in bounds when fewer calls were recorded than the opening
  // expects.
  std::sort(args.begin(), args.begin() + std::min<std::ptrdiff_t>(opening, static_cast<std::ptrdiff_t>(args.size())));
  return args;
}

std::vector<Args> PushToolRuns(std::vector<Args> after) {
  std::vector<Args> args{kStatus, kTopLevel, kCurrentBranch};
  std::sort(args.begin(), args.end());
  args.insert(args.end(), after.begin(), after.end());
  return args;
}

std::string TopLevelOf(const std::string& folder) {
  std::string out = MustGit(folder, {"rev-parse", "--show-toplevel"});
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

Lines Subjects(const std::string& work) {
  const std::string out = MustGit(work, {"log", "--format=%s"});
  Lines lines;
  for (size_t at = 0; at < out.size();) {
    const size_t lf = out.find('\n', at);
    // Without a final line feed the length is huge, and substr cuts it at the end of the text.
    lines.push_back(out.substr(at, lf - at));
    at = lf == std::string::npos ? out.size() : lf + 1;
  }
  return lines;
}

HWND CommitWindowTest::Open(const std::string& menuName, const std::string& source) {
  session_.emplace(ToolStart(menuName, source));
  window_ = session_->WaitForWindow({}, kCommitWindowTitle);
  return window_;
}

void CommitWindowTest::PressCtrlEnter(int number) {
  ShiftHeld control(window_, VK_CONTROL);
  ASSERT_TRUE(control.Attached());
  PostKeyPress((*this)[number], VK_RETURN);
  // Held until the window has taken the key.
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(window_) || !IsWindowVisible(window_); }));
}

}  // namespace ferrovane::wine
