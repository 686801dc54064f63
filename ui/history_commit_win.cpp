/*
 * Fills three panes for one commit: its message, its files and the diff of the focused file. Show
 * clears everything and starts two git runs side by side; each posts kHistoryMessage with its own
 * run number, and OnReaderMessage handles its fields once it has finished. When the files are in,
 * the first is selected, and the list's own notification then starts the diff through ShowFile.
 * fileList_ and fileLines_ run in parallel, indexed by list item, so they have to be filled and
 * cleared together.
 */
#include "ui/history_commit_win.h"

#include <commctrl.h>

#include "git/git_commands.h"
#include "platform/controls_win.h"
#include "platform/text_win.h"
#include "ui/history_window.h"

namespace ferrovane {
namespace {

// A field as UTF-8: as git wrote it when it is, else read in the system's ANSI code page.
std::string AsUtf8(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return platform::ToUtf8(platform::MultiByteToWide(CP_ACP, bytes));
}

// Every field of a finished run, as UTF-8.
std::vector<std::string> FieldsOf(ViewReader& reader, ViewReader::State& end) {
  // The fields are copied out as strings, so the callers can destroy the reader before they parse
  // them.
  std::vector<std::string> fields;
  reader.Look([&](const ViewText& text, const ViewReader::State& state) {
    end = state;
    for (size_t i = 0; i < text.Count(); ++i) fields.push_back(AsUtf8(text.Line(i)));
  });
  return fields;
}

// The views point into the strings of `fields`, which has to outlive them unchanged.
std::vector<std::string_view> Views(const std::vector<std::string>& fields) {
  return std::vector<std::string_view>(fields.begin(), fields.end());
}

// A text with its line feeds as an edit control shows them.
std::string WithCrLf(const std::string& text) {
  std::string out;
  // Room for one added '\r' per 16 bytes: a text of 1600 bytes reserves 1700, enough for 100 line
  // feeds. More of them only cost a reallocation.
  out.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

bool Finished(ViewReader& reader) {
  bool finished = false;
  reader.Read([&](const ViewText&, const ViewReader::State& state) { finished = state.finished; });
  return finished;
}

}  // namespace

bool HistoryCommit::Create(HWND holder, HFONT font) {
  holder_ = holder;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  details_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY |
                                 ES_AUTOVSCROLL,
                             0, 0, 10, 10, holder, reinterpret_cast<HMENU>(static_cast<INT_PTR>(HistoryDetailsText)),
                             instance, nullptr);
  files_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL |
                               LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER,
                           0, 0, 10, 10, holder, reinterpret_cast<HMENU>(static_cast<INT_PTR>(HistoryFilesList)),
                           instance, nullptr);
  if (!details_ || !files_) return false;
  if (font) SendMessageW(details_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  // Zero asks for the largest text limit the control supports.
  SendMessageW(details_, EM_SETLIMITTEXT, 0, 0);
  SendMessageW(files_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  // The column has no header text, as the style hides the header, and its width of 100 only lasts
  // until Place.
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = 100;
  SendMessageW(files_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  return diff_.Create(holder, HistoryDiffKind, HistoryDiffLines, font);
}

void HistoryCommit::Place(const Box& details, const Box& files, const Box& diff) {
  MoveWindow(details_, details.x, details.y, details.width, details.height, TRUE);
  MoveWindow(files_, files.x, files.y, files.width, files.height, TRUE);
  // The one column fills the list less the scroll bar and 4 pixels, so that no horizontal bar
  // appears: with a 17-pixel scroll bar, a list 400 wide gets a column of 379.
  SendMessageW(files_, LVM_SETCOLUMNWIDTH, 0, files.width - GetSystemMetrics(SM_CXVSCROLL) - 4);
  diff_.Place(RECT{diff.x, diff.y, diff.x + diff.width, diff.y + diff.height});
}

void HistoryCommit::Show(const std::string& topLevel, const CommitRef& commit) {
  // Asking again for the commit on show changes nothing, so its runs go on and the selected file
  // stays.
  if (commit.id == commit_.id && topLevel == topLevel_) return;
  // The runs of the commit before end here, its diff's too.
  detailsRun_.reset();
  filesRun_.reset();
  diff_.Clear();
  fileList_.clear();
  fileLines_.clear();
  SendMessageW(files_, LVM_SETITEMCOUNT, 0, 0);
  platform::SetControlText(details_, "");
  topLevel_ = topLevel;
  commit_ = commit;
  // The fields are separated by '\0' because a commit message contains line feeds of its own.
  detailsRun_ = std::make_unique<ViewReader>(CommitDetailsCommand(commit.id), topLevel, holder_, kHistoryMessage,
                                             kDetailsRun, '\0');
  filesRun_ = std::make_unique<ViewReader>(CommitFilesCommand(commit.id, commit.firstParent), topLevel, holder_,
                                           kHistoryMessage, kFilesRun, '\0');
}

// A message still queued from the commit before carries the same number. It then meets the current
// run, and nothing happens unless that one has finished; once a run has been read its pointer is
// null, and later messages are ignored.
void HistoryCommit::OnReaderMessage(WPARAM run) {
  if (run == kDetailsRun && detailsRun_ && Finished(*detailsRun_)) DetailsRead();
  if (run == kFilesRun && filesRun_ && Finished(*filesRun_)) FilesRead();
}

void HistoryCommit::DetailsRead() {
  ViewReader::State end;
  const std::vector<std::string> fields = FieldsOf(*detailsRun_, end);
  detailsRun_.reset();
  if (end.exitCode != 0) {
    // A stopped run leaves the pane empty instead of showing an error.
    if (!end.stopped) platform::SetControlText(details_, WithCrLf(WithGitText(kFailurePrefix, end.errors)));
    return;
  }
  platform::SetControlText(details_, WithCrLf(CommitDetailsFrom(Views(fields)).text));
}

void HistoryCommit::FilesRead() {
  ViewReader::State end;
  const std::vector<std::string> fields = FieldsOf(*filesRun_, end);
  filesRun_.reset();
  // On failure the list stays empty, as Show left it.
  if (end.exitCode != 0) return;
  fileList_ = CommitFilesFrom(Views(fields));
  for (const CommitFile& file : fileList_) fileLines_.push_back(platform::ToWide(CommitFileLine(file)));
  // The count is set after the lines are stored, because the list may ask for their text as soon
  // as it knows of them.
  SendMessageW(files_, LVM_SETITEMCOUNT, fileLines_.size(), 0);
  if (fileLines_.empty()) return;
  LVITEMW state{};
  state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
  state.state = LVIS_FOCUSED | LVIS_SELECTED;
  // This raises LVN_ITEMCHANGED for item 0, which is how the first file's diff opens without a
  // click.
  SendMessageW(files_, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
}

void HistoryCommit::ShowFile(int item) {
  // The list view reports item -1 when a change applies to all items at once.
  if (item < 0 || static_cast<size_t>(item) >= fileList_.size()) return;
  const CommitFile& file = fileList_[static_cast<size_t>(item)];
  diff_.ShowPatch(topLevel_, CommitFileDiffCommand(commit_.id, commit_.firstParent, file.path, file.oldPath),
                  CommitFileSizesCommand(commit_.id, commit_.firstParent, file.path, file.oldPath));
}

bool HistoryCommit::OnNotify(const NMHDR& header, LRESULT& result) {
  // The diff view is asked first; a notification from neither it nor the files list returns false,
  // so the caller can handle it.
  if (diff_.OnNotify(header, result)) return true;
  if (header.hwndFrom != files_) return false;
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      auto& item = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header))->item;
      const auto index = static_cast<size_t>(item.iItem);
      // cchTextMax counts the terminating null, and lstrcpynW cuts a longer line to fit.
      if ((item.mask & LVIF_TEXT) && item.cchTextMax > 0 && index < fileLines_.size())
        lstrcpynW(item.pszText, fileLines_[index].c_str(), item.cchTextMax);
      result = 0;
      return true;
    }
    case LVN_ITEMCHANGED: {
      const auto& change = *reinterpret_cast<const NMLISTVIEW*>(&header);
      // Only a step from unfocused to focused counts, so a change of selection alone does not
      // start the same diff again.
      if ((change.uChanged & LVIF_STATE) && (change.uNewState & LVIS_FOCUSED) && !(change.uOldState & LVIS_FOCUSED))
        ShowFile(change.iItem);
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace ferrovane
