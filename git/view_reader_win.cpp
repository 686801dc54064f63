#include "git/view_reader_win.h"

#include <utility>

#include "git/git_environment.h"
#include "git/git_location.h"
#include "git/git_runner.h"
#include "platform/handle_win.h"
#include "platform/process_win.h"

namespace ferrovane {
namespace {

// A pause of the worker while git writes nothing, cut short by git's end or a stop.
constexpr DWORD kIdleWaitMs = 5;

}  // namespace

struct ViewReader::Worker {
  platform::Handle stopEvent{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  platform::Handle thread;

  static DWORD WINAPI Main(void* self) {
    try {
      static_cast<ViewReader*>(self)->Run();
    } catch (...) {
      static_cast<ViewReader*>(self)->Fail();  // no memory left: the view says so
    }
    return 0;
  }
};

ViewReader::ViewReader(GitCommand command, std::string folder, HWND window, UINT message, WPARAM tag, char separator)
    : command_(std::move(command)),
      folder_(std::move(folder)),
      window_(window),
      message_(message),
      tag_(tag),
      text_(separator),
      worker_(std::make_unique<Worker>()) {
  // What every start reads, made here rather than raced for on the worker.
  GitExePath();
  GitEnvironmentBlock(kNoOwnerWindow);
  if (worker_->stopEvent) worker_->thread.Reset(CreateThread(nullptr, 0, &Worker::Main, this, 0, nullptr));
  if (!worker_->thread) Run();  // no thread: read here, to the end
}

ViewReader::~ViewReader() {
  Stop();
  if (worker_->thread) WaitForSingleObject(worker_->thread.Get(), INFINITE);
}

void ViewReader::Stop() {
  stop_.store(true);
  if (worker_->stopEvent) SetEvent(worker_->stopEvent.Get());
}

void ViewReader::Wait() {
  if (!worker_->thread) return;
  while (!platform::WaitForAnyKeepingWindowsAlive({worker_->thread.Get()}, 50)) {
  }
}

void ViewReader::Notify() {
  if (window_ && !notified_.exchange(true)) PostMessageW(window_, message_, tag_, 0);
}

void ViewReader::Fail() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    state_.finished = true;
    state_.exitCode = -1;
    state_.errors = "mémoire insuffisante";
  }
  notified_.store(false);
  Notify();
}

void ViewReader::Run() {
  GitCall call(command_, folder_);
  call.OwnerWindow = kNoOwnerWindow;
  bool capped = false;
  bool fresh = false;  // lines the window has not been told of
  {
    StartedGit run(call);
    run.StreamBytes([&](std::string_view bytes) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!capped && !text_.Feed(bytes)) capped = true;
      fresh = true;
    });
    while (!run.Poll()) {
      if (stop_.load() || capped) run.Stop();
      if (fresh) {
        fresh = false;
        Notify();
        continue;  // git writes on: read again at once
      }
      HANDLE objects[] = {run.EndHandle(), worker_->stopEvent.Get()};
      WaitForMultipleObjects(objects[1] ? 2 : 1, objects, FALSE, kIdleWaitMs);
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    text_.End();
    state_.finished = true;
    state_.capped = capped;
    state_.stopped = call.Cancelled && !capped;
    state_.exitCode = call.ExitCode;
    state_.errors = std::move(call.Errors);
  }
  notified_.store(false);
  Notify();
}

}  // namespace ferrovane
