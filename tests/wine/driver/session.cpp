/*
 * Runs a program under test from start to exit and gathers its exit code, output, duration and
 * message boxes into one result. A Session starts the child and then a BoxWatcher on its process
 * id, so boxes are answered while the test waits. WaitForExit ends both and keeps the result;
 * RunFerrovane does the whole run in one call.
 */
#include "tests/wine/driver/session.h"

#include "tests/wine/driver/paths.h"
#include "tests/wine/driver/window_query.h"

namespace ferrovane::wine {
namespace {

ChildOptions ChildOf(const LaunchOptions& o) {
  return {o.program.empty() ? FerrovaneExe() : o.program, o.tail, o.workDir, o.env};
}

void Quoted(std::ostream& os, const std::string& bytes) {
  os << '"';
  // Unsigned, so bytes from 0x80 up aren't negative and don't pass for control characters: UTF-8
  // text is printed as it is, while 0x1B becomes \x1b.
  for (unsigned char c : bytes) {
    if (c == '\n') os << "\\n";
    else if (c == '\r') os << "\\r";
    else if (c == '\t') os << "\\t";
    else if (c == '"' || c == '\\') os << '\\' << c;
    else if (c < 0x20) os << "\\x" << "0123456789abcdef"[c >> 4] << "0123456789abcdef"[c & 15];
    else os << c;
  }
  os << '"';
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const RunResult& r) {
  os << "exit code " << r.exitCode << (r.timedOut ? " (killed at the timeout)" : "") << " after "
     << r.elapsed.count() << " ms; stdout ";
  Quoted(os, r.out);
  os << "; stderr ";
  Quoted(os, r.err);
  os << "; " << r.boxes.size() << " message box(es)";
  for (const auto& b : r.boxes) os << "\n  " << b;
  return os;
}

Session::Session(LaunchOptions options)
    : options_(std::move(options)),
      startedAt_(GetTickCount64()),
      child_(ChildOf(options_)),
      watcher_(child_.Id(), options_.answer) {}

Session::~Session() {
  // A test that leaves early, without WaitForExit, doesn't leave the process running.
  if (child_.Running()) child_.Kill();
  watcher_.Stop();
}

bool Session::WaitForBoxes(size_t n, std::chrono::milliseconds timeout) {
  return watcher_.WaitForBoxes(n, timeout);
}

HWND Session::WaitForWindow(std::string_view className, std::string_view title,
                            std::chrono::milliseconds timeout) const {
  return WaitForTopLevel(child_.Id(), className, title, timeout);
}

const RunResult& Session::WaitForExit() {
  // Later calls get the stored result, so the output is taken from the child only once.
  if (result_) return *result_;
  RunResult r;
  const ULONGLONG deadline = startedAt_ + static_cast<ULONGLONG>(options_.timeout.count());
  const ULONGLONG now = GetTickCount64();
  // The timeout runs from the start of the session: 20 s into a 60 s timeout, 40 s are left. Past
  // the deadline it is 0, as the unsigned difference would wrap around to a huge wait.
  if (!child_.Wait(std::chrono::milliseconds(deadline > now ? deadline - now : 0))) {
    r.timedOut = true;
    child_.Kill();
  }
  r.elapsed = std::chrono::milliseconds(GetTickCount64() - startedAt_);
  // Before Boxes is read, so that the watcher's last scan is in the list.
  watcher_.Stop();
  r.exitCode = child_.ExitCode();
  r.out = child_.TakeStdout();
  r.err = child_.TakeStderr();
  r.boxes = watcher_.Boxes();
  result_ = std::move(r);
  return *result_;
}

RunResult RunFerrovane(LaunchOptions options) {
  Session session(std::move(options));
  // Returned as a copy, since the reference points into the session that ends here.
  return session.WaitForExit();
}

}  // namespace ferrovane::wine
