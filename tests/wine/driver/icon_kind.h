// Which standard icon a message box shows. The icon handle another process holds can't be
// compared with the driver's own LoadIcon handles, so the pixels on screen are compared with
// each standard icon drawn on the same background.
#pragma once

#include <windows.h>

#include <ostream>
#include <string>

namespace ferrovane::wine {

enum class IconKind { None, Information, Warning, Error, Question, Unknown };

const char* ToString(IconKind kind);
inline void PrintTo(IconKind kind, std::ostream* os) { *os << ToString(kind); }

struct IconReading {
  IconKind kind = IconKind::None;
  // How the screen compared with each standard icon: "Information 0, Warning 512, ...".
  std::string detail;
};

// iconStatic: a Static with style SS_ICON, or null. STM_GETICON null means None; otherwise the
// screen is compared pixel by pixel (the window must be visible, painted and uncovered).
// Unknown when no standard icon matches.
IconReading ReadIcon(HWND iconStatic);

// The first child Static with style SS_ICON (id 1088 under Wine, 20 on Windows); null if none.
HWND FindIconStatic(HWND parent);

}  // namespace ferrovane::wine
