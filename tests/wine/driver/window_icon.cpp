/*
 * Finds an icon on the screen by its pixels. The icon is drawn into two memory canvases to learn
 * which pixels hide the background, then the window's corner is copied from the screen and
 * compared with them at one position after another. LoadProgramIcon can supply the icon to look
 * for.
 */
#include "tests/wine/driver/window_icon.h"

#include <cstdlib>
#include <vector>

#include "platform/text_win.h"
#include "tests/wine/driver/canvas.h"
#include "tests/wine/driver/window_query.h"

namespace ferrovane::wine {
namespace {

struct Pixel {
  int x, y;
  std::uint32_t color;
};

// The pixels the icon covers fully: drawn on black and on white, they come out the same.
std::vector<Pixel> OpaquePixels(HICON icon, int size) {
  Canvas black(size, size), white(size, size);
  black.Fill(0x000000);
  white.Fill(0xFFFFFF);
  DrawIconEx(black.Dc(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  DrawIconEx(white.Dc(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  // GDI may queue drawing calls, so the queue is emptied before the pixels are read.
  GdiFlush();
  std::vector<Pixel> pixels;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (black.At(x, y) == white.At(x, y)) pixels.push_back({x, y, black.At(x, y)});
  return pixels;
}

}  // namespace

CaptionIconMatch FindCaptionIcon(HWND window, HICON icon, int size) {
  CaptionIconMatch match;
  const std::vector<Pixel> expected = OpaquePixels(icon, size);
  match.opaque = static_cast<int>(expected.size());
  // With nothing to compare, every place would count as a match, so found stays false.
  if (expected.empty()) return match;

  // The frame and the title bar, from the left edge to past where the icon can be.
  const RECT window_rect = ScreenRect(window);
  const int width = std::min<int>(window_rect.right - window_rect.left, 4 * size);
  const int height = std::min<int>(window_rect.bottom - window_rect.top,
                                   GetSystemMetrics(SM_CYCAPTION) + 4 * GetSystemMetrics(SM_CYFRAME) + size);
  Canvas screen(width, height);
  HDC screenDc = GetDC(nullptr);
  BitBlt(screen.Dc(), 0, 0, width, height, screenDc, window_rect.left, window_rect.top, SRCCOPY);
  ReleaseDC(nullptr, screenDc);
  GdiFlush();

  // One above the worst possible count, so the first place tried is taken, and a corner smaller
  // than the icon ends as not found. Later places must be strictly better, which lets the pixel
  // loop stop early. Of 200 opaque pixels, 4 may differ in the end, 5 may not.
  match.differing = match.opaque + 1;
  for (int top = 0; top + size <= height; ++top) {
    for (int left = 0; left + size <= width; ++left) {
      int differing = 0;
      for (const Pixel& p : expected) {
        if (!Near(screen.At(left + p.x, top + p.y), p.color) && ++differing >= match.differing) break;
      }
      if (differing < match.differing) {
        match.differing = differing;
        match.at = {left, top};
      }
    }
  }
  // Allow for the odd rounding of a scaled or blended edge pixel.
  match.found = match.differing * 50 <= match.opaque;
  return match;
}

HICON LoadProgramIcon(const std::string& exe, int resourceId, int size) {
  HMODULE module = LoadLibraryExW(platform::ToWide(exe).c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return nullptr;
  auto icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(resourceId), IMAGE_ICON, size, size, 0));
  // Loaded without LR_SHARED, the icon is a copy of its own and outlives the module.
  FreeLibrary(module);
  return icon;
}

}  // namespace ferrovane::wine
