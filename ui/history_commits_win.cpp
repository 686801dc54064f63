/*
 * Streams the branch's log into a virtual list that fills while git is still writing. Start
 * launches the whole log and a short run of its first commits; on each message OnReaderMessage
 * picks which of the two to show, Examine takes in the new records and ShowCount tells the list
 * its new length. The list stores no text: it asks through OnNotify, and ItemText reads the record
 * from the shown reader's buffer. List items equal record numbers only without a filter, so item
 * numbers go through RecordOf first.
 */
#include "ui/history_commits_win.h"

#include <commctrl.h>

#include "git/git_commands.h"
#include "platform/clipboard_win.h"
#include "platform/text_win.h"

namespace ferrovane {
namespace {

// git's bytes as text: UTF-8 when they are, else the system's ANSI code page (a commit made by
// a tool that wrote Latin-1 without saying so).
std::wstring Decoded(std::string_view bytes) {
  return IsValidUtf8(bytes) ? platform::ToWide(bytes) : platform::MultiByteToWide(CP_ACP, bytes);
}

std::string AsUtf8(std::string_view bytes) { return platform::ToUtf8(platform::MultiByteToWide(CP_ACP, bytes)); }

// The time in the user's local time, in Windows' short date and time formats.
std::wstring LocalDateTime(int64_t seconds) {
  ULARGE_INTEGER ticks;
  // FILETIME counts units of 100 ns from 1601, and 11644473600 is the number of seconds from then
  // to 1970. Second 0 thus becomes 116444736000000000, midnight UTC on 1 January 1970.
  ticks.QuadPart = static_cast<unsigned long long>(seconds + 11644473600LL) * 10000000ULL;
  const FILETIME universal{ticks.LowPart, ticks.HighPart};
  SYSTEMTIME utc, local;
  // A time Windows cannot convert leaves the cell empty.
  if (!FileTimeToSystemTime(&universal, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) return {};
  wchar_t date[80] = L"", time[80] = L"";
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &local, nullptr, date, 80);
  GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &local, nullptr, time, 80);
  return std::wstring(date) + L" " + time;
}

// Callers use the record only inside the Look callback that lent them the text, and copy what they
// need beyond it.
LogRecord RecordIn(const ViewText& text, size_t index) {
  return LogRecordAt([&](size_t i) { return text.Line(i); }, index);
}

}  // namespace

bool HistoryCommits::Create(HWND holder, int number, int scale96) {
  holder_ = holder;
  scale96_ = scale96;
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, 0, 0,
                          10, 10, holder, reinterpret_cast<HMENU>(static_cast<INT_PTR>(number)),
                          GetModuleHandleW(nullptr), nullptr);
  if (!list_) return false;
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
               LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  int index = 0;
  for (const char* name : kHistoryColumns) {
    std::wstring text = platform::ToWide(name);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 100;
    column.pszText = text.data();
    SendMessageW(list_, LVM_INSERTCOLUMNW, index++, reinterpret_cast<LPARAM>(&column));
  }
  return true;
}

void HistoryCommits::Place(const Box& box) {
  MoveWindow(list_, box.x, box.y, box.width, box.height, TRUE);
  // At scale 96, a box 760 wide leaves the subject 760 - 140 - 130 - 80 - 24 = 386. Below 494 the
  // subject stays at its minimum of 120, and the columns become wider than the list.
  const HistoryColumnWidths w = HistoryColumns(box.width, scale96_);
  const int widths[] = {w.subject, w.author, w.date, w.id};
  for (int i = 0; i < 4; ++i) SendMessageW(list_, LVM_SETCOLUMNWIDTH, i, widths[i]);
}

void HistoryCommits::Start(const std::string& topLevel, std::function<void(const CommitRef&)> focused) {
  focused_ = std::move(focused);
  log_ = std::make_unique<ViewReader>(HistoryLogCommand(), topLevel, holder_, kHistoryMessage, kLogRun, '\0');
  // Where git's output comes whole only at its end (a pipe passed on by another program), a
  // screen's worth comes first by a run of its own.
  first_ = std::make_unique<ViewReader>(HistoryLogCommand(kFirstScreenCommits), topLevel, holder_, kHistoryMessage,
                                        kFirstScreenRun, '\0');
}

size_t HistoryCommits::ShownCount() const {
  // The message line counts as one item although no record stands behind it.
  if (!emptyLine_.empty()) return 1;
  return filter_.Empty() ? records_ : kept_.size();
}

// Looks only at records it has not seen: with 200 examined and 250 read, the filter tests 200 to
// 249. kept_ therefore stays in ascending order, and a long log is not filtered again at each
// message.
void HistoryCommits::Examine(const ViewText& text) {
  records_ = LogRecordCount(text.Count());
  if (filter_.Empty()) {
    examined_ = records_;
    return;
  }
  for (; examined_ < records_; ++examined_) {
    if (filter_.Keeps(RecordIn(text, examined_), AsUtf8)) kept_.push_back(static_cast<uint32_t>(examined_));
  }
}

// `invalidate` is for when rows already shown change their meaning, after a new filter or for the
// message line. Plain growth leaves it false, and an unchanged count then costs nothing.
void HistoryCommits::ShowCount(bool invalidate) {
  const size_t count = ShownCount();
  if (count == shown_ && !invalidate) return;
  const bool first = shown_ == 0;
  shown_ = count;
  SendMessageW(list_, LVM_SETITEMCOUNT, count, invalidate ? 0 : LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  if (invalidate) InvalidateRect(list_, nullptr, TRUE);
  // The first row takes the focus when the list stops being empty or is rebuilt; later growth
  // leaves the user's place alone. The message line is no commit and is not focused.
  if ((first || invalidate) && emptyLine_.empty()) FocusFirst();
}

void HistoryCommits::FocusFirst() {
  if (ShownCount() == 0) return;
  LVITEMW state{};
  state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
  state.state = LVIS_FOCUSED | LVIS_SELECTED;
  // The list answers with LVN_ITEMCHANGED, which leads to Focused and so to the focused_ callback.
  SendMessageW(list_, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
  SendMessageW(list_, LVM_ENSUREVISIBLE, 0, FALSE);
}

// first_ has to exist while firstShown_ is true. OnReaderMessage keeps to this: it sets the flag
// only when first_ is there, and drops first_ only when the flag is false.
ViewReader* HistoryCommits::Shown() const { return firstShown_ ? first_.get() : log_.get(); }

void HistoryCommits::OnReaderMessage() {
  if (!log_) return;
  size_t logFields = 0, firstFields = 0;
  bool finished = false;
  ViewReader::State end;
  log_->Read([&](const ViewText& text, const ViewReader::State& state) {
    logFields = text.Count();
    finished = state.finished;
    if (finished) end = state;
  });
  if (first_) first_->Read([&](const ViewText& text, const ViewReader::State&) { firstFields = text.Count(); });
  // The first screen's run shows until the whole log has as much; then it goes. Both list the
  // same commits in the same order, so what the list and the filter hold stays true.
  firstShown_ = first_ && !finished && LogRecordCount(firstFields) > LogRecordCount(logFields);
  // With 100 records in the first run and 40 in the log, the first run shows; once the log has 100
  // too, it takes over and the first run is dropped. If both are level below 100, the log shows
  // but first_ is kept, since it may get ahead again.
  if (!firstShown_ && first_ && (finished || LogRecordCount(logFields) >= kFirstScreenCommits)) first_.reset();
  Shown()->Look([&](const ViewText& text, const ViewReader::State&) { Examine(text); });
  // Messages can still come after the log's end, so ended_ lets this part run once.
  if (finished && !ended_) {
    ended_ = true;
    // A log that failed after giving some records keeps them on show; the message line is only for
    // a failure with none.
    if (records_ == 0 && end.exitCode != 0 && !end.stopped) {
      emptyLine_ = IsNoCommitsYet(end.errors) ? platform::ToWide(kNoCommitsYetText)
                                              : platform::ToWide(WithGitText(kFailurePrefix, end.errors));
      // A list row is a single line, so the line feeds in git's errors become spaces.
      for (wchar_t& c : emptyLine_) {
        if (c == L'\n') c = L' ';
      }
      ShowCount(true);
      return;
    }
  }
  ShowCount(false);
}

void HistoryCommits::Filter(const std::string& typed) {
  filter_ = LogFilter(typed);
  // A new text can let in records the old one dropped, so the filter starts again from record 0.
  kept_.clear();
  examined_ = 0;
  if (log_) Shown()->Look([&](const ViewText& text, const ViewReader::State&) { Examine(text); });
  LVITEMW none{};
  none.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
  // Item -1 means every item. The selection goes because the same row numbers may now stand for
  // other commits.
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  ShowCount(true);
}

std::wstring HistoryCommits::ItemText(size_t item, int column) {
  if (!emptyLine_.empty()) return column == 0 && item == 0 ? emptyLine_ : std::wstring();
  std::wstring text;
  // RecordOf indexes kept_ without a check of its own, so the item has to be checked first.
  if (!log_ || item >= ShownCount()) return text;
  Shown()->Look([&](const ViewText& lines, const ViewReader::State&) {
    const LogRecord record = RecordIn(lines, RecordOf(item));
    switch (column) {
      case 0:
        text = Decoded(record.subject);
        if (IsMerge(record.parents)) text += L" (fusion)";
        break;
      case 1:
        text = Decoded(record.author);
        break;
      case 2:
        text = LocalDateTime(SecondsSince1970(record.time));
        break;
      default:
        text = platform::ToWide(ShortId(record.id));
        break;
    }
  });
  return text;
}

void HistoryCommits::Copy() {
  if (!log_ || !emptyLine_.empty()) return;
  std::wstring text;
  Shown()->Look([&](const ViewText& lines, const ViewReader::State&) {
    // Each search starts after the item given, and -1 starts before the first: with rows 2 and 5
    // selected, i becomes 2, then 5, then -1, which ends the loop.
    for (int i = -1;
         (i = static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) >= 0;) {
      if (static_cast<size_t>(i) >= ShownCount()) break;
      const LogRecord record = RecordIn(lines, RecordOf(static_cast<size_t>(i)));
      text += platform::ToWide(record.id) + L" " + Decoded(record.subject) + L"\r\n";
    }
  });
  // With nothing selected the clipboard keeps what it had.
  if (!text.empty()) platform::CopyToClipboard(holder_, text);
}

void HistoryCommits::Focused(int item) {
  if (!log_ || !emptyLine_.empty() || item < 0 || static_cast<size_t>(item) >= ShownCount()) return;
  CommitRef commit;
  Shown()->Look([&](const ViewText& lines, const ViewReader::State&) {
    const LogRecord record = RecordIn(lines, RecordOf(static_cast<size_t>(item)));
    // Only an id that git listed goes back to git.
    if (!IsCommitId(record.id)) return;
    commit.id = record.id;
    const std::vector<std::string_view> parents = ParentIds(record.parents);
    // For a merge only the first parent is kept; without parents firstParent stays empty.
    if (!parents.empty() && IsCommitId(parents.front())) commit.firstParent = parents.front();
  });
  // Called after Look has returned and with copied strings, so the callback does not depend on the
  // reader's buffer.
  if (!commit.id.empty() && focused_) focused_(commit);
}

bool HistoryCommits::OnNotify(const NMHDR& header, LRESULT& result) {
  if (header.hwndFrom != list_) return false;
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      auto& item = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header))->item;
      if ((item.mask & LVIF_TEXT) && item.cchTextMax > 0) {
        const std::wstring text = ItemText(static_cast<size_t>(item.iItem), item.iSubItem);
        lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
      }
      result = 0;
      return true;
    }
    case LVN_ITEMCHANGED: {
      const auto& change = *reinterpret_cast<const NMLISTVIEW*>(&header);
      // Moving from row 3 to row 4 brings one change where 3 loses the focus and one where 4 gains
      // it; only the second passes.
      if ((change.uChanged & LVIF_STATE) && (change.uNewState & LVIS_FOCUSED) && !(change.uOldState & LVIS_FOCUSED))
        Focused(change.iItem);
      result = 0;
      return true;
    }
    case LVN_KEYDOWN: {
      const auto& key = *reinterpret_cast<const NMLVKEYDOWN*>(&header);
      if (GetKeyState(VK_CONTROL) < 0 && key.wVKey == 'C') Copy();
      if (GetKeyState(VK_CONTROL) < 0 && key.wVKey == 'A' && emptyLine_.empty()) {
        LVITEMW all{};
        // Only the selected bit is in the mask, so Ctrl+A leaves the focus, and with it the commit
        // on show, where it was.
        all.stateMask = LVIS_SELECTED;
        all.state = LVIS_SELECTED;
        SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&all));
      }
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace ferrovane
