// The one reader of the views' git runs (a file's diff, the log, a commit's files): git runs on a
// worker thread of its own while the window stays free, its output goes as git wrote it into
// one buffer with the end of each line (ViewText), and the window is told as lines come in.
//
//   ViewReader reader(TrackedDiffCommand(path), folder, window, kMyMessage);
//   ... on kMyMessage (posted to the window, wParam = the reader's tag):
//   reader.Read([&](const ViewText& text, const ViewReader::State& state) { ... });
//
// - The command is a view run (view_commands.h: read-only, no lock, no configured program);
//   it runs with no owner window, through the runner's own process start (StartedGit: git and
//   all it starts in a job), with standard output taken byte for byte.
// - The window gets `message` posted whenever lines have come that it has not read yet (never
//   more than one waiting), and once more when git has ended.
// - The view stops git when it no longer wants it: Stop(), or the reader's end (a new request
//   replaces the reader; the window closes). Beyond kViewTextCap git is stopped and the text
//   ends at its last whole line (State::capped).
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "git/git_commands.h"
#include "git/view_text.h"

namespace ferrovane {

class ViewReader {
 public:
  struct State {
    bool finished = false;  // git has ended (by itself, or stopped)
    bool capped = false;    // stopped at kViewTextCap
    bool stopped = false;   // stopped because the view gave it up
    int64_t exitCode = 0;   // git's, once finished by itself; -1 when it could not start
    std::string errors;     // git's standard error, or why it could not start
  };

  // Starts git at once. `separator` ends the lines: '\n', or '\0' for output made with -z.
  ViewReader(GitCommand command, std::string folder, HWND window, UINT message, WPARAM tag = 0,
             char separator = '\n');
  // Stops git if it still runs and waits for the worker.
  ~ViewReader();
  ViewReader(const ViewReader&) = delete;
  ViewReader& operator=(const ViewReader&) = delete;

  // Git is stopped, unless it has ended already; the text read so far stays.
  void Stop();
  // Returns once git has ended and the text is whole, keeping our windows alive meanwhile: for
  // the short runs whose answer comes before a window.
  void Wait();

  // Calls read(const ViewText&, const State&) with what has been read so far, the worker held
  // off meanwhile: keep it short. From the window's thread.
  // Read is for the window's answer to the message: the next lines that come are told again.
  template <class Reading>
  void Read(Reading&& read) {
    notified_.store(false);
    Look(read);
  }
  // The same without that: to draw, to copy.
  template <class Reading>
  void Look(Reading&& read) {
    std::lock_guard<std::mutex> lock(mutex_);
    read(static_cast<const ViewText&>(text_), static_cast<const State&>(state_));
  }

 private:
  struct Worker;
  void Notify();
  void Run();
  void Fail();

  GitCommand command_;
  std::string folder_;
  HWND window_;
  UINT message_;
  WPARAM tag_;
  std::mutex mutex_;
  ViewText text_;
  State state_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> notified_{false};
  std::unique_ptr<Worker> worker_;
};

}  // namespace ferrovane
