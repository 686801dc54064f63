// Move-only owners of Windows handles. Each kind says which value means "no handle".
#pragma once

#include <windows.h>

#include <utility>

namespace ferrovane::platform {

template <HANDLE (*Empty)()>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE h) : h_(h) {}
  ~UniqueHandle() { Reset(); }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : h_(std::exchange(other.h_, Empty())) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      h_ = std::exchange(other.h_, Empty());
    }
    return *this;
  }

  HANDLE Get() const { return h_; }
  HANDLE* Put() {
    Reset();
    return &h_;
  }
  explicit operator bool() const { return h_ != Empty(); }
  void Reset(HANDLE h = Empty()) {
    if (h_ != Empty()) CloseHandle(h_);
    h_ = h;
  }

 private:
  HANDLE h_ = Empty();
};

inline HANDLE NullHandleValue() { return nullptr; }
inline HANDLE InvalidHandleValue() { return INVALID_HANDLE_VALUE; }

// Processes, threads, pipes, events: null means none.
using Handle = UniqueHandle<&NullHandleValue>;
// Files opened with CreateFileW: INVALID_HANDLE_VALUE means none.
using FileHandle = UniqueHandle<&InvalidHandleValue>;

// Both handles of a started process, closed together.
struct ProcessHandles {
  Handle process;
  Handle thread;
  DWORD id = 0;
};

}  // namespace ferrovane::platform
