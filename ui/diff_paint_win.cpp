/*
 * Turns a list index into text and pixels. PartsOf finds the line through the reader, splits off
 * numbers and mark and decodes the rest; drawing, item text and copying start from those parts,
 * which are built anew for each request. DiffPainter keeps the font and widths between calls:
 * Create measures the character width that SetWidth and DrawLine multiply by, so it must run
 * first. CustomDraw reads the high-contrast setting as a paint begins, and the lines drawn after
 * it use that value.
 */
#include "ui/diff_paint_win.h"

#include <algorithm>
#include <vector>

#include "base/preference_text.h"
#include "platform/display_win.h"
#include "platform/text_win.h"
#include "ui/diff_lines.h"

namespace ferrovane {
namespace {

constexpr int kMargin = 4;
constexpr int kWidestColumn = 32000;
constexpr COLORREF kAddedBack = RGB(0xDD, 0xFB, 0xDD);
constexpr COLORREF kRemovedBack = RGB(0xFD, 0xDE, 0xDE);
constexpr COLORREF kHunkBack = RGB(0xE8, 0xE8, 0xE8);
constexpr COLORREF kHunkText = RGB(0x50, 0x50, 0x50);

// A line's bytes as text: UTF-8 when they are valid UTF-8, else the ANSI code page's.
std::wstring Decoded(std::string_view bytes) {
  return IsValidUtf8(bytes) ? platform::ToWide(bytes) : platform::MultiByteToWide(CP_ACP, bytes);
}

// A shown line's parts: its numbers, its mark and its text (without the mark).
struct LineParts {
  ShownKind kind = ShownKind::Context;
  uint32_t oldNumber = 0, newNumber = 0;
  wchar_t mark = 0;  // none for hunk lines, notes and names
  std::wstring text;
};

// With no reader, or an index past the end, the parts stay empty and of kind Context. Copying
// passes asDrawn as false to keep tabs and the full length.
LineParts PartsOf(const ShownSource& source, size_t index, bool asDrawn) {
  LineParts parts;
  if (!source.reader) return parts;
  source.reader->Look([&](const ViewText& text, const ViewReader::State&) {
    std::string_view line;
    if (source.listing) {
      if (index >= text.Count()) return;
      line = text.Line(index);
    } else {
      if (index >= source.lines->Count()) return;
      const ShownLine& shown = source.lines->At(index);
      line = text.Line(shown.line);
      parts.oldNumber = shown.oldNumber;
      parts.newNumber = shown.newNumber;
      parts.kind = KindOf(line);
      if (parts.kind == ShownKind::Context || parts.kind == ShownKind::Added || parts.kind == ShownKind::Removed) {
        // The first byte of such a patch line is its mark; an empty line here gets a blank mark.
        parts.mark = line.empty() ? L' ' : static_cast<wchar_t>(line[0]);
        line.remove_prefix(line.empty() ? 0 : 1);
        if (parts.oldNumber == 1 || parts.newNumber == 1) line = WithoutByteOrderMark(line);
      }
    }
    std::wstring decoded = Decoded(line);
    if (asDrawn) {
      parts.text = ShownText<wchar_t>(decoded);
    } else {
      // CopySelected adds its own line end, so a kept carriage return would be doubled.
      if (!decoded.empty() && decoded.back() == L'\r') decoded.pop_back();
      parts.text = std::move(decoded);
    }
  });
  return parts;
}

std::wstring Gutter(const LineParts& parts) { return platform::ToWide(GutterText(parts.oldNumber, parts.newNumber)); }

// Needs the kind alone, so it skips decoding. A listing has no changes, which leaves F7 without
// effect there.
bool IsChange(const ShownSource& source, size_t index) {
  if (source.listing || !source.reader) return false;
  bool change = false;
  source.reader->Look([&](const ViewText& text, const ViewReader::State&) {
    if (index >= source.lines->Count()) return;
    const ShownKind kind = KindOf(text.Line(source.lines->At(index).line));
    change = kind == ShownKind::Added || kind == ShownKind::Removed;
  });
  return change;
}

// Setting a state adds to what is selected, so index -1 first clears every item. The selection
// mark moves too, so that a later Shift selection extends from here.
void SelectOnly(HWND list, int index) {
  LVITEMW clear{};
  clear.stateMask = LVIS_SELECTED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&clear));
  LVITEMW set{};
  set.state = set.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&set));
  SendMessageW(list, LVM_SETSELECTIONMARK, 0, index);
  SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
}

// The first line of the next (or the previous) run of changed lines from the focused line.
void GoToChange(const ShownSource& source, HWND list, bool forward) {
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  const int focused = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  // A run starts at a changed line with no changed line before it. With changes on 3, 4, 5 and 9
  // and the focus on 4, forward finds 9 and backward 3.
  auto startsChange = [&](int i) { return IsChange(source, i) && (i == 0 || !IsChange(source, i - 1)); };
  if (forward) {
    for (int i = focused + 1; i < count; ++i)
      if (startsChange(i)) return SelectOnly(list, i);
  } else {
    // Without a focused line (-1), backward begins at the last line, as forward begins at 0.
    for (int i = (focused < 0 ? count : focused) - 1; i >= 0; --i)
      if (startsChange(i)) return SelectOnly(list, i);
  }
}

void CopySelected(const ShownSource& source, HWND list) {
  std::wstring text;
  for (int i = -1; (i = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) >= 0;) {
    const LineParts parts = PartsOf(source, static_cast<size_t>(i), false);
    if (parts.mark) text += parts.mark;
    text += parts.text;
    text += L"\r\n";
  }
  if (text.empty() || !OpenClipboard(list)) return;
  EmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* at = GlobalLock(memory)) {
      memcpy(at, text.c_str(), bytes);
      GlobalUnlock(memory);
      // Once the clipboard accepts the block the system owns it; it is freed here only on refusal.
      if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

}  // namespace

// For old 0, new 12 and an added "x", the item is seven blanks, "    12 ", then "+x".
std::wstring ShownItemText(const ShownSource& source, size_t index) {
  const LineParts parts = PartsOf(source, index, true);
  if (source.listing) return parts.text;
  std::wstring item = Gutter(parts);
  if (parts.mark) item += parts.mark;
  return item + parts.text;
}

DiffPainter::~DiffPainter() {
  if (font_) DeleteObject(font_);
}

void DiffPainter::Create(HWND list) {
  const platform::Dpi dpi = platform::DisplayDpi();
  HDC dc = GetDC(list);
  if (!dc) return;
  // The first of these faces that the system draws at a fixed pitch (Wine has no Consolas and
  // may lack Courier New).
  for (const wchar_t* face : {L"Consolas", L"Courier New", L"DejaVu Sans Mono", L"Liberation Mono", L"Courier"}) {
    // A negative height asks for the character height without internal leading: 9 points are 12
    // pixels at 96 DPI.
    HFONT font = CreateFontW(-MulDiv(9, dpi.y, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, face);
    if (!font) continue;
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    // TMPF_FIXED_PITCH set means a variable pitch.
    const bool fixed = GetTextMetricsW(dc, &metrics) && !(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH);
    SIZE size{};
    if (fixed && GetTextExtentPoint32W(dc, L"0", 1, &size) && size.cx > 0) charWidth_ = size.cx;
    // A font still selected into a device context can't be deleted, so the old one goes back
    // before a later round or the destructor deletes this one.
    SelectObject(dc, old);
    if (font_) DeleteObject(font_);
    font_ = font;  // the last one tried stands when none is fixed
    if (fixed) break;
  }
  ReleaseDC(list, dc);
  if (font_) SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
}

void DiffPainter::SetWidth(HWND list, size_t columns) {
  // The 1 is the mark's column. With 80 columns of 8 pixels: 2*4 + (14+1+80)*8 = 768. The sum is
  // 64-bit, then capped to fit an int.
  const long long wanted = 2LL * kMargin + static_cast<long long>(kGutterColumns + 1 + columns) * charWidth_;
  const int width = static_cast<int>(std::min<long long>(wanted, 1 << 30));
  if (width <= textWidth_) return;
  textWidth_ = width;
  // textWidth_ keeps the width from before this cap, and DrawLine compares it with the column to
  // scale the scroll.
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(std::min(width, kWidestColumn), 0));
}

int DiffPainter::LabelHeight(HWND label) const {
  int height = 16;
  if (HDC dc = GetDC(label)) {
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(dc, &metrics)) height = metrics.tmHeight + metrics.tmExternalLeading;
    SelectObject(dc, old);
    ReleaseDC(label, dc);
  }
  return height;
}

LRESULT DiffPainter::CustomDraw(const ShownSource& source, NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT: {
      HIGHCONTRASTW contrast{};
      contrast.cbSize = sizeof(contrast);
      highContrast_ = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
                      (contrast.dwFlags & HCF_HIGHCONTRASTON);
      // Without this answer the list would not send the item stage below.
      return CDRF_NOTIFYITEMDRAW;
    }
    case CDDS_ITEMPREPAINT:
      DrawLine(source, draw.nmcd.hdr.hwndFrom, draw.nmcd.hdc, static_cast<size_t>(draw.nmcd.dwItemSpec));
      // The list then draws nothing of the item itself, so DrawLine must also show background,
      // selection and focus.
      return CDRF_SKIPDEFAULT;
    default:
      return CDRF_DODEFAULT;
  }
}

void DiffPainter::DrawLine(const ShownSource& source, HWND list, HDC dc, size_t index) {
  RECT row{};
  // The message reads from left which rectangle is wanted.
  row.left = LVIR_BOUNDS;
  if (!SendMessageW(list, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&row))) return;
  RECT client{};
  GetClientRect(list, &client);
  // Kept before the row is widened to the client's edge for the background, as the scroll
  // arithmetic needs the column's real width.
  const int columnRight = row.right;
  row.right = std::max(row.right, client.right);
  const LineParts parts = PartsOf(source, index, true);
  const bool selected = SendMessageW(list, LVM_GETITEMSTATE, index, LVIS_SELECTED) & LVIS_SELECTED;
  COLORREF back = GetSysColor(COLOR_WINDOW);
  COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  COLORREF gutter = GetSysColor(highContrast_ ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  if (selected) {
    back = GetSysColor(COLOR_HIGHLIGHT);
    text = gutter = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else if (!highContrast_) {
    if (parts.kind == ShownKind::Added) back = kAddedBack;
    if (parts.kind == ShownKind::Removed) back = kRemovedBack;
    if (parts.kind == ShownKind::Hunk) {
      back = kHunkBack;
      text = kHunkText;
    }
  }
  const HGDIOBJ oldFont = SelectObject(dc, font_);
  SetBkColor(dc, back);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &row, nullptr, 0, nullptr);
  SetBkMode(dc, TRANSPARENT);
  // The list scrolls its column; a line wider than the column moves in proportion.
  int x = row.left + kMargin;
  const int column = columnRight - row.left;
  const int view = client.right - client.left;
  // With text 100000, column 32000 and view 1000 wide, the last scroll position 31000 shifts the
  // text by 31000*99000/31000 = 99000, leaving its final 1000 pixels in view. The test column >
  // view also keeps the divisor above zero.
  if (textWidth_ > column && column > view && row.left < 0) {
    const long long scrolled = -row.left;
    x = kMargin - static_cast<int>(scrolled * (textWidth_ - view) / (column - view));
  }
  if (!source.listing) {
    const std::wstring numbers = Gutter(parts);
    SetTextColor(dc, gutter);
    ExtTextOutW(dc, x, row.top, ETO_CLIPPED, &row, numbers.c_str(), static_cast<UINT>(numbers.size()), nullptr);
    x += static_cast<int>(kGutterColumns) * charWidth_;
  }
  std::wstring shown;
  if (parts.mark) shown += parts.mark;
  shown += parts.text;
  SetTextColor(dc, text);
  ExtTextOutW(dc, x, row.top, ETO_CLIPPED, &row, shown.c_str(), static_cast<UINT>(shown.size()), nullptr);
  if ((SendMessageW(list, LVM_GETITEMSTATE, index, LVIS_FOCUSED) & LVIS_FOCUSED) && GetFocus() == list)
    DrawFocusRect(dc, &row);
  SelectObject(dc, oldFont);
}

bool DiffPainter::HandleKey(const ShownSource& source, HWND list, WORD key) {
  const bool control = GetKeyState(VK_CONTROL) < 0;
  if (key == VK_F7) {
    // A negative key state means the key is down, so F7 goes forward unless Shift is held.
    GoToChange(source, list, GetKeyState(VK_SHIFT) >= 0);
  } else if (control && key == 'A') {
    LVITEMW all{};
    all.state = all.stateMask = LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&all));
  } else if (control && key == 'C') {
    CopySelected(source, list);
  } else {
    return false;
  }
  return true;
}

}  // namespace ferrovane
