/*
 * Tells which standard icon a Static shows by copying its pixels off the screen and counting how
 * many differ from each candidate drawn at the same size. ReadIcon first settles whether there is
 * an icon at all, then samples the background beside it, draws the candidates on that colour and
 * keeps the closest one if it is close enough. The counts are kept as text, so a failed match can
 * be explained.
 */
#include "tests/wine/driver/icon_kind.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/wine/driver/canvas.h"
#include "tests/wine/driver/window_query.h"

namespace ferrovane::wine {
namespace {

struct Candidate {
  IconKind kind;
  LPCWSTR id;
};

const Candidate kCandidates[] = {
    {IconKind::Information, IDI_INFORMATION},
    {IconKind::Warning, IDI_WARNING},
    {IconKind::Error, IDI_ERROR},
    {IconKind::Question, IDI_QUESTION},
};

}  // namespace

const char* ToString(IconKind kind) {
  switch (kind) {
    case IconKind::None: return "None";
    case IconKind::Information: return "Information";
    case IconKind::Warning: return "Warning";
    case IconKind::Error: return "Error";
    case IconKind::Question: return "Question";
    case IconKind::Unknown: return "Unknown";
  }
  return "?";
}

HWND FindIconStatic(HWND parent) {
  // The type is a number in the low style bits, not a set of flags, so it is masked out and
  // compared whole.
  for (HWND c : Children(parent))
    if (HasClass(c, "Static") && (Style(c) & SS_TYPEMASK) == SS_ICON) return c;
  return nullptr;
}

IconReading ReadIcon(HWND iconStatic) {
  IconReading reading;
  if (!iconStatic) return reading;
  // Stays 0 if the window doesn't answer in time, which then reads as None.
  DWORD_PTR icon = 0;
  SendMessageTimeoutW(iconStatic, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG,
                      static_cast<UINT>(kMessageTimeout.count()), &icon);
  if (!icon) return reading;

  // From here on there is an icon, so leaving early reports Unknown and no longer None.
  reading.kind = IconKind::Unknown;
  const RECT client = ClientRect(iconStatic);
  const int w = client.right, h = client.bottom;
  if (w <= 0 || h <= 0) return reading;
  POINT origin{0, 0};
  ClientToScreen(iconStatic, &origin);

  // The screen around the icon, one pixel wider on each side: the corner is the background.
  Canvas screen(w + 2, h + 2);
  if (!screen.Ok()) return reading;
  HDC screenDc = GetDC(nullptr);
  // The copy starts one pixel up and left of the icon, so icon pixel (x, y) lies at (x + 1, y + 1)
  // in it.
  BitBlt(screen.Dc(), 0, 0, w + 2, h + 2, screenDc, origin.x - 1, origin.y - 1, SRCCOPY);
  ReleaseDC(nullptr, screenDc);
  // GDI may batch its drawing; the flush completes it before pixels are read.
  GdiFlush();
  const std::uint32_t background = screen.At(0, 0);

  const long total = static_cast<long>(w) * h;
  // One more than the worst count, so the first candidate is taken as best even if every pixel
  // differs.
  long best = total + 1;
  Canvas drawn(w, h);
  for (const Candidate& c : kCandidates) {
    // Repainted for each candidate, or the previous icon would show through the transparent parts
    // of the next.
    drawn.Fill(background);
    DrawIconEx(drawn.Dc(), 0, 0, LoadIconW(nullptr, c.id), w, h, 0, nullptr, DI_NORMAL);
    GdiFlush();
    long differing = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (!Near(drawn.At(x, y), screen.At(x + 1, y + 1))) ++differing;
    if (!reading.detail.empty()) reading.detail += ", ";
    reading.detail += std::string(ToString(c.kind)) + " " + std::to_string(differing);
    if (differing < best) {
      best = differing;
      // A match leaves at most 1% of the pixels different (anti-aliased edges).
      if (differing * 100 <= total) reading.kind = c.kind;
    }
  }
  reading.detail += " of " + std::to_string(total) + " pixels";
  return reading;
}

}  // namespace ferrovane::wine
