// Owners of what COM hands out: interface pointers, released once, and texts in COM's task
// memory, freed once.
#pragma once

#include <objbase.h>

#include <utility>

namespace ferrovane::platform {

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() { Reset(); }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }

  T* operator->() const { return p_; }
  T* Get() const { return p_; }
  // For a function that hands out an interface: whatever was held is released first.
  T** Put() {
    Reset();
    return &p_;
  }
  explicit operator bool() const { return p_ != nullptr; }
  void Reset() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }

 private:
  T* p_ = nullptr;
};

// A wide text allocated by COM (SHGetKnownFolderPath, IShellItem::GetDisplayName).
class CoTaskMemText {
 public:
  CoTaskMemText() = default;
  ~CoTaskMemText() { CoTaskMemFree(p_); }
  CoTaskMemText(const CoTaskMemText&) = delete;
  CoTaskMemText& operator=(const CoTaskMemText&) = delete;

  const wchar_t* Get() const { return p_; }
  // For a function that hands out the text: whatever was held is freed first.
  PWSTR* Put() {
    CoTaskMemFree(std::exchange(p_, nullptr));
    return &p_;
  }

 private:
  PWSTR p_ = nullptr;
};

}  // namespace ferrovane::platform
