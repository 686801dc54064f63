#include "platform/list_lines_win.h"

#include <algorithm>

namespace ferrovane::platform {

void ListLines::Clear() {
  text_.clear();
  starts_.clear();
}

void ListLines::Reserve(size_t characters, size_t lines) {
  // Doubling at least, so that pieces that come one after another still cost a copy each only
  // now and then.
  if (text_.capacity() < text_.size() + characters) text_.reserve(std::max(text_.size() + characters, 2 * text_.capacity()));
  if (starts_.capacity() < starts_.size() + lines) starts_.reserve(std::max(starts_.size() + lines, 2 * starts_.capacity()));
}

void ListLines::Add(std::wstring_view line) {
  starts_.push_back(text_.size());
  text_.append(line);
  text_.push_back(L'\0');
}

int ListLines::Find(std::wstring_view text, int start, bool prefix, bool wrap) const {
  const size_t count = Count();
  if (count == 0 || text.empty()) return -1;
  const size_t first = start > 0 && static_cast<size_t>(start) < count ? static_cast<size_t>(start) : 0;
  for (size_t step = 0; step < count; ++step) {
    const size_t index = (first + step) % count;
    if (index < first && !wrap) break;
    const size_t length = (index + 1 < count ? starts_[index + 1] : text_.size()) - starts_[index] - 1;
    if (prefix ? length < text.size() : length != text.size()) continue;
    if (CompareStringOrdinal(Line(index), static_cast<int>(text.size()), text.data(), static_cast<int>(text.size()),
                             TRUE) == CSTR_EQUAL)
      return static_cast<int>(index);
  }
  return -1;
}

// The one column spans the list's inner width, the vertical scroll bar excluded once it shows,
// so that a long line is cut at the right edge rather than scrolled to.
// Sized again only when the width changed (the scroll bar came or went): a list filled piece by
// piece as git writes is not redrawn for every piece.
void FitColumnToList(HWND list) {
  RECT inner{};
  GetClientRect(list, &inner);
  const int width = inner.right - inner.left;
  if (SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0) == width) return;
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(width, 0));
}

void PrepareList(HWND list) {
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
               LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  FitColumnToList(list);
}

void PrepareCheckList(HWND list) {
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  SendMessageW(list, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
  PrepareList(list);
}

// Letters typed in a list select the next line that begins with them, as in any list.
LRESULT FindLine(const std::map<int, ListLines>& lists, const NMLVFINDITEMW& request) {
  const auto found = lists.find(static_cast<int>(request.hdr.idFrom));
  const LVFINDINFOW& what = request.lvfi;
  if (found == lists.end() || !(what.flags & (LVFI_STRING | LVFI_PARTIAL)) || !what.psz) return -1;
  return found->second.Find(what.psz, request.iStart, (what.flags & LVFI_PARTIAL) != 0, (what.flags & LVFI_WRAP) != 0);
}

}  // namespace ferrovane::platform
