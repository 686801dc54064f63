// A 32-bit top-down bitmap selected into a memory DC, its pixels readable in place: for
// comparing what is on screen with what a drawing call makes.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ferrovane::wine {

// Two colours (0xRRGGBB) that differ by at most 8 in each channel: the same, as drawing and
// scaling leave it.
inline bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
    if (ca - cb > 8 || cb - ca > 8) return false;
  }
  return true;
}

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(bits);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool Ok() const { return bits_ != nullptr; }
  HDC Dc() const { return dc_; }
  // Call GdiFlush() after drawing, before reading.
  std::uint32_t At(int x, int y) const {
    return bits_[static_cast<size_t>(y) * width_ + x] & 0xFFFFFF;
  }
  void Fill(std::uint32_t color) {
    GdiFlush();
    std::fill(bits_, bits_ + static_cast<size_t>(width_) * height_, color);
  }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

// The screen's pixels inside a rectangle, as the user sees them.
inline std::vector<std::uint32_t> ScreenPixels(const RECT& r) {
  const int width = r.right - r.left, height = r.bottom - r.top;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
  Canvas canvas(width, height);
  if (!canvas.Ok()) return pixels;
  HDC screen = GetDC(nullptr);
  BitBlt(canvas.Dc(), 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  GdiFlush();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = canvas.At(x, y);
  return pixels;
}

}  // namespace ferrovane::wine
