/*
 * Asks the system for the message font and the screen's DPI and measures wrapped text with both.
 * Widths come in and heights go out in 96-DPI units; only the measuring between them is in pixels.
 */
#include "platform/display_win.h"

#include "base/window_layout.h"
#include "platform/text_win.h"

namespace ferrovane::platform {

HFONT CreateMessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return nullptr;
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

Dpi DisplayDpi() {
  Dpi dpi;
  if (HDC screen = GetDC(nullptr)) {
    dpi.x = GetDeviceCaps(screen, LOGPIXELSX);
    dpi.y = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  // Without a screen context the 96 by 96 of a new Dpi stands.
  return dpi;
}

// At 120 DPI, 31 pixels become (2976 + 119) / 120 = 25 units. Without a screen context the height
// is 0.
int WrappedTextHeight(const std::string& text, int width) {
  const Dpi dpi = DisplayDpi();
  HDC screen = GetDC(nullptr);
  if (!screen) return 0;
  HFONT font = CreateMessageFont();
  const HGDIOBJ previous = font ? SelectObject(screen, font) : nullptr;
  std::wstring wide = ToWide(text);
  RECT r{0, 0, ScaleForDpi(width, dpi.x), 0};
  DrawTextW(screen, wide.c_str(), static_cast<int>(wide.size()), &r,
            DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS);
  // The font leaves the context first, as a font still selected must not be deleted.
  if (previous) SelectObject(screen, previous);
  if (font) DeleteObject(font);
  ReleaseDC(nullptr, screen);
  // Back to 96-DPI units, rounded up so that the last line is never cut.
  return static_cast<int>((static_cast<long long>(r.bottom - r.top) * 96 + dpi.y - 1) / dpi.y);
}

}  // namespace ferrovane::platform
