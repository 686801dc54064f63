// The display's DPI and the desktop's message font, which every window of ours is drawn in.
#pragma once

#include <windows.h>

#include <string>

namespace ferrovane::platform {

// The display's DPI, horizontally and vertically.
struct Dpi {
  int x = 96;
  int y = 96;
};
Dpi DisplayDpi();

// A new font like the desktop's message font, for the caller to delete; null on failure.
HFONT CreateMessageFont();

// The height, in 96-DPI units, of the text in the desktop's message font, wrapped at word ends to
// that width (96-DPI units) and at its line feeds.
int WrappedTextHeight(const std::string& text, int width);

}  // namespace ferrovane::platform
