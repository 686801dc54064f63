/*
 * Starts a git run for the entry given to Show and fills the list while its output arrives. Show
 * replaces the whole State and creates a reader, whose messages lead to OnReaderMessage; that
 * takes the new lines, raises the list's item count and, at the end, settles the label, with a
 * second run for a binary file's sizes. The list stores no text: OnNotify answers its drawing,
 * text and key requests from the same State through the painter. Create must come before the rest,
 * as the other methods use its controls.
 */
#include "ui/diff_view_win.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "git/view_commands.h"
#include "platform/controls_win.h"
#include "platform/files_win.h"
#include "platform/text_win.h"
#include "ui/diff_lines.h"
#include "ui/diff_paint_win.h"

namespace ferrovane {
namespace {

// Travels with the reader's message; OnReaderMessage singles out only kSizesRun, and the other two
// take the same path.
enum Tag : WPARAM { kDiffRun = 1, kSizesRun = 2, kFolderRun = 3 };

// Takes what follows the last dot, without regard to ASCII case: "Main.PBI" matches, "a.pb/readme"
// does not.
bool IsPureBasicSource(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == "pb" || extension == "pbi" || extension == "pbf";
}

// Its drawn width in columns, roughly: tabs to the next stop, one column per character.
size_t Columns(std::string_view line) {
  // For "ab", a tab and "c" the count goes 2, 4, 5. UTF-8 continuation bytes add nothing.
  size_t columns = 0;
  for (const char c : line) {
    if (c == '\t') {
      columns += kTabColumns - columns % kTabColumns;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++columns;
    }
  }
  return std::min(columns, kLongestShownLine + 1);
}

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

// Belongs to one Show and is replaced whole, so nothing of the last entry carries over. The
// entries in lines refer to the reader's text by index, so the two must stay together.
struct DiffView::State {
  std::string topLevel;
  PathStatus status;
  DiffFacts facts;
  DiffLines lines;
  bool listing = false;  // the lines are file names, not a patch
  size_t shown = 0;      // lines the list has been told of
  size_t widest = 0;     // columns of the widest line
  bool capped = false;
  bool failed = false;
  std::string errors;
  std::string kind;
  std::unique_ptr<ViewReader> reader;   // the run whose text is shown
  std::unique_ptr<ViewReader> sizes;    // a binary change's sizes
};

DiffView::DiffView() : state_(std::make_unique<State>()), painter_(std::make_unique<DiffPainter>()) {}
// Defined here because State and DiffPainter are incomplete types in the header.
DiffView::~DiffView() = default;

bool DiffView::Create(HWND holder, int labelNumber, int listNumber, HFONT labelFont) {
  holder_ = holder;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  label_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_ENDELLIPSIS,
                           0, 0, 10, 10, holder, reinterpret_cast<HMENU>(static_cast<INT_PTR>(labelNumber)), instance,
                           nullptr);
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL | LVS_REPORT | LVS_OWNERDATA |
                              LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS,
                          0, 0, 10, 10, holder, reinterpret_cast<HMENU>(static_cast<INT_PTR>(listNumber)), instance,
                          nullptr);
  if (!label_ || !list_) return false;
  if (labelFont) SendMessageW(label_, WM_SETFONT, reinterpret_cast<WPARAM>(labelFont), TRUE);
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
               LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  // Comes before SetWidth, which multiplies by the character width measured here.
  painter_->Create(list_);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = 0;
  SendMessageW(list_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  painter_->SetWidth(list_, 0);
  return true;
}

void DiffView::Place(const RECT& area) {
  const int line = painter_->LabelHeight(label_);
  MoveWindow(label_, area.left, area.top, area.right - area.left, line, TRUE);
  const int top = area.top + line + line / 3;
  MoveWindow(list_, area.left, top, area.right - area.left, std::max<int>(0, area.bottom - top), TRUE);
}

void DiffView::Show(const std::string& topLevel, const PathStatus& status) {
  state_ = std::make_unique<State>();  // the run before, if any, is stopped
  State& s = *state_;
  s.topLevel = topLevel;
  s.status = status;
  s.facts.source = SourceFor(status);
  s.facts.conflict = IsConflictCode(status.code);
  // The reader is still null here, so a request for an old item gets empty parts until the count
  // is 0.
  SendMessageW(list_, LVM_SETITEMCOUNT, 0, 0);
  platform::SetControlText(label_, "");
  switch (s.facts.source) {
    case DiffSource::None:
      return;
    case DiffSource::Tracked:
      s.reader = std::make_unique<ViewReader>(TrackedDiffCommand(status.path), topLevel, holder_, kDiffViewMessage,
                                              kDiffRun);
      break;
    case DiffSource::Untracked:
      s.reader = std::make_unique<ViewReader>(UntrackedDiffCommand(status.path), topLevel, holder_, kDiffViewMessage,
                                              kDiffRun);
      break;
    case DiffSource::UntrackedFolder:
      s.listing = true;
      s.reader = std::make_unique<ViewReader>(UntrackedFilesCommand(status.path), topLevel, holder_, kDiffViewMessage,
                                              kFolderRun, '\0');
      break;
  }
}

void DiffView::OnReaderMessage(WPARAM tag) {
  State& s = *state_;
  if (tag == kSizesRun) {
    if (!s.sizes) return;
    bool done = false;
    s.sizes->Read([&](const ViewText& text, const ViewReader::State& run) {
      // The sizes are taken only from complete output, joined again with a line end after each
      // line.
      if (!run.finished) return;
      done = true;
      std::string output;
      for (size_t i = 0; i < text.Count(); ++i) output.append(text.Line(i)).append("\n");
      BinarySizesFrom(output, s.facts.oldSize, s.facts.newSize);
    });
    if (!done) return;
    // Done only after Read has returned, as its callback works on this reader's text.
    s.sizes.reset();
    s.kind = KindOfChangeText(s.lines, s.facts);
    platform::SetControlText(label_, KindText());
    return;
  }
  if (!s.reader) return;
  bool finished = false;
  size_t count = 0;
  s.reader->Read([&](const ViewText& text, const ViewReader::State& run) {
    // Only the lines added since the last message are measured; the widest so far is kept.
    const size_t before = s.listing ? s.shown : s.lines.Count();
    if (s.listing) {
      for (size_t i = before; i < text.Count(); ++i) s.widest = std::max(s.widest, Columns(text.Line(i)));
      count = text.Count();
    } else {
      s.lines.Take(text);
      count = s.lines.Count();
      for (size_t i = before; i < count; ++i) s.widest = std::max(s.widest, Columns(text.Line(s.lines.At(i).line)));
    }
    finished = run.finished;
    if (!finished) return;
    s.capped = run.capped;
    // --no-index says 1 when the files differ.
    const bool ok = run.exitCode == 0 || (run.exitCode == 1 && s.facts.source == DiffSource::Untracked);
    // A run that was stopped or hit its cap can also end with another exit code, which doesn't
    // count as a failure.
    s.failed = !ok && !run.stopped && !run.capped;
    s.errors = run.errors;
  });
  if (count != s.shown) {
    s.shown = count;
    // The flags keep the rows already shown from being repainted and the scroll position from
    // moving as lines stream in.
    SendMessageW(list_, LVM_SETITEMCOUNT, count, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    painter_->SetWidth(list_, s.widest + 1);
  }
  if (!finished) {
    // A new or deleted file can be known before the run ends, so the label doesn't wait for it.
    if (s.kind.empty() && (s.lines.NewFile() || s.lines.DeletedFile())) {
      s.kind = KindOfChangeText(s.lines, s.facts);
      platform::SetControlText(label_, KindText());
    }
    return;
  }
  if (s.listing) s.facts.folderFiles = count;
  if (!s.listing && !s.lines.Binary() && IsPureBasicSource(s.status.path)) {
    std::string bytes;
    // If the file can't be read, for instance because it was deleted, ideOptionsOnly keeps its
    // default.
    if (platform::ReadWholeFile(s.topLevel + "\\" + s.status.path, bytes, kViewTextCap))
      s.facts.ideOptionsOnly = OnlyIdeOptionsChange(s.lines, IdeOptionsBlockStart(bytes));
  }
  if (s.lines.Binary()) {
    // The label below is first set without the sizes; the kSizesRun message sets it again.
    s.sizes = std::make_unique<ViewReader>(BinarySizesCommand(s.status.path, s.facts.source == DiffSource::Untracked),
                                           s.topLevel, holder_, kDiffViewMessage, kSizesRun);
  }
  s.kind = s.failed ? OneLine(WithGitText(kFailurePrefix, s.errors)) : KindOfChangeText(s.lines, s.facts);
  platform::SetControlText(label_, KindText());
}

// With an empty kind, a truncated diff shows the truncation text alone. capped is set when the run
// finishes, so a label set earlier lacks that text.
std::string DiffView::KindText() const {
  const State& s = *state_;
  if (!s.capped) return s.kind;
  const std::string truncated = TruncatedText(s.shown);
  return s.kind.empty() ? truncated : s.kind + " " + truncated;
}

bool DiffView::OnNotify(const NMHDR& header, LRESULT& result) {
  if (header.hwndFrom != list_) return false;
  State& s = *state_;
  // Built for each notification, since Show replaces the State these pointers lead into.
  ShownSource source{s.reader.get(), &s.lines, s.listing};
  switch (header.code) {
    case NM_CUSTOMDRAW:
      result = painter_->CustomDraw(source, *reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&header)));
      return true;
    case LVN_GETDISPINFOW: {
      auto& item = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header))->item;
      if ((item.mask & LVIF_TEXT) && item.cchTextMax > 0) {
        const std::wstring text = ShownItemText(source, static_cast<size_t>(item.iItem));
        // Cuts the text to the list's buffer, whose size counts the ending zero.
        lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
      }
      result = 0;
      return true;
    }
    case LVN_KEYDOWN: {
      const auto& key = *reinterpret_cast<const NMLVKEYDOWN*>(&header);
      result = 0;
      return painter_->HandleKey(source, list_, key.wVKey);
    }
    default:
      return false;
  }
}

}  // namespace ferrovane
