/*
 * Reads and operates controls in windows of another process, for tests that drive a program from
 * outside. Messages that take a pointer to a list view or tooltip structure go through memory
 * allocated in the target: the request is written there, the message sent, the answer read back.
 * Button commands, key presses and mouse clicks are posted instead, so those calls can return
 * before the target has reacted and the caller has to wait for the effect. Held modifier keys and
 * the display resolution are scoped objects whose destructors end the setting.
 */
#include "tests/wine/driver/controls.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "platform/handle_win.h"
#include "platform/text_win.h"
#include "tests/wine/driver/win_error.h"
#include "tests/wine/driver/window_query.h"

namespace ferrovane::wine {

using platform::ToUtf8;
using platform::ToWide;

namespace {

constexpr DWORD kPollMs = 10;
constexpr int kDefaultDpi = 96;
constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";

// Memory in another process, for messages whose parameters point at structures.
class RemoteMemory {
 public:
  // The handle is borrowed, not owned: it must stay open until the destructor has freed the block.
  // The users below declare the process handle first, so it is destroyed last.
  RemoteMemory(HANDLE process, size_t size)
      : process_(process), address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
    if (!address_) ThrowLastError("VirtualAllocEx");
  }
  ~RemoteMemory() { VirtualFreeEx(process_, address_, 0, MEM_RELEASE); }
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;

  void* Address() const { return address_; }
  void Write(const void* bytes, size_t size) const {
    if (!WriteProcessMemory(process_, address_, bytes, size, nullptr)) ThrowLastError("WriteProcessMemory");
  }
  void Read(void* bytes, size_t size) const {
    if (!ReadProcessMemory(process_, address_, bytes, size, nullptr)) ThrowLastError("ReadProcessMemory");
  }

 private:
  HANDLE process_;
  void* address_;
};

// The rights are just those that allocating, reading and writing memory need. Structures are
// copied byte for byte, so the target must lay them out as this program does, pointer size
// included.
platform::Handle OpenForMemory(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  platform::Handle process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid));
  if (!process) ThrowLastError("OpenProcess");
  return process;
}

// Two messages per tool: the enumeration fills in the tool's identity, then the same structure,
// now with a text pointer, asks for the text.
void ReadToolsOf(HWND toolTips, std::vector<ToolTip>& out) {
  constexpr size_t kTextChars = 1024;
  const platform::Handle process = OpenForMemory(toolTips);
  RemoteMemory info(process.Get(), sizeof(TTTOOLINFOW));
  RemoteMemory text(process.Get(), kTextChars * sizeof(wchar_t));
  const LRESULT count = Send(toolTips, TTM_GETTOOLCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // lpszText stays null for the enumeration, which therefore yields the flags, owner window and
    // id without the text.
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    info.Write(&tool, sizeof(tool));
    if (!Send(toolTips, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(info.Address())))
      throw std::runtime_error("TTM_ENUMTOOLSW failed");
    info.Read(&tool, sizeof(tool));

    // A terminator at the start makes a tool for which nothing is written read as empty, not as
    // the text of the tool before it.
    const wchar_t empty = L'\0';
    text.Write(&empty, sizeof(empty));
    // The pointer is an address in the target, where the control will write through it; it must
    // not be dereferenced here.
    tool.lpszText = static_cast<wchar_t*>(text.Address());
    info.Write(&tool, sizeof(tool));
    Send(toolTips, TTM_GETTEXTW, kTextChars, reinterpret_cast<LPARAM>(info.Address()));
    std::wstring buffer(kTextChars, L'\0');
    text.Read(buffer.data(), buffer.size() * sizeof(wchar_t));
    buffer.resize(wcsnlen(buffer.c_str(), buffer.size()));

    // uId is a window handle only under TTF_IDISHWND; otherwise it is a plain number, for a tool
    // that is an area of a window, and no window is reported.
    const HWND window = (tool.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.uId) : nullptr;
    out.push_back({window, ToUtf8(buffer)});
  }
}

HWND FindButton(HWND dialog, int id) {
  for (HWND c : Children(dialog))
    if (GetDlgCtrlID(c) == id && HasClass(c, "Button")) return c;
  return nullptr;
}

// Depth first: a child's whole subtree is searched before its next sibling, and the first match
// wins.
HWND FindDescendant(HWND parent, std::string_view className) {
  for (HWND c : Children(parent)) {
    if (HasClass(c, className)) return c;
    if (HWND found = FindDescendant(c, className)) return found;
  }
  return nullptr;
}

// Posted, so a handler that opens a modal dialog cannot block the caller. Without a matching
// button the command still goes out, with a null control handle.
void PostCommand(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(FindButton(dialog, id)));
}

void WriteLogPixels(int dpi) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    throw std::runtime_error("cannot open HKCU\\Control Panel\\Desktop");
  const DWORD value = static_cast<DWORD>(dpi);
  const LSTATUS status =
      RegSetValueExW(key, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  // Closed before the status is looked at, so that the throw does not leak the key.
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) throw std::runtime_error("cannot write LogPixels");
}

}  // namespace

std::vector<std::string> ComboBoxItems(HWND comboBox) {
  return ItemTexts(comboBox, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

// CB_ERR, which is -1, when nothing is selected.
int ComboBoxSelection(HWND comboBox) { return static_cast<int>(Send(comboBox, CB_GETCURSEL, 0, 0)); }

// CB_SETCURSEL does not make the combo box notify its parent, so code that waits for CBN_SELCHANGE
// does not run.
void SelectComboBoxItem(HWND comboBox, int index) { Send(comboBox, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

// The third, indeterminate state counts as not checked.
bool IsChecked(HWND button) { return Send(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Windows itself carries the WM_SETTEXT string across processes, so a local pointer will do here,
// unlike for the list view messages.
void SetText(HWND control, const std::string& text) {
  const std::wstring wide = ToWide(text);
  Send(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

// The result packs both ends into 16-bit halves: 0x00050002 is a selection from 2 to 5. Positions
// above 65535 do not fit.
EditSelection SelectionOf(HWND edit) {
  const LRESULT both = Send(edit, EM_GETSEL, 0, 0);
  return {LOWORD(both), HIWORD(both)};
}

std::vector<ToolTip> ToolTipsOf(HWND owner) {
  std::vector<ToolTip> tips;
  for (HWND toolTips : ToolTipControlsOf(owner)) ReadToolsOf(toolTips, tips);
  return tips;
}

// A tooltip control is a top-level popup tied to its window by ownership, so it is looked for
// among the process's top-level windows and not among children.
std::vector<HWND> ToolTipControlsOf(HWND owner) {
  DWORD pid = 0;
  GetWindowThreadProcessId(owner, &pid);
  std::vector<HWND> found;
  for (HWND w : TopLevelWindows(pid))
    if (HasClass(w, TOOLTIPS_CLASSA) && GetWindow(w, GW_OWNER) == owner) found.push_back(w);
  return found;
}

// GetFocus sees only the calling thread's input queue, hence the query by thread. Null means
// either no focus or a failed query.
HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// Looks at least once, even with a zero timeout. At the timeout it returns `from` itself; null
// counts as a change if `from` was a window.
HWND WaitForFocusChange(HWND window, HWND from, std::chrono::milliseconds timeout) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeout.count());
  for (;;) {
    const HWND now = FocusOf(window);
    if (now != from || GetTickCount64() >= end) return now;
    Sleep(kPollMs);
  }
}

// Bits 0 to 15 hold the repeat count, 16 to 23 the scan code; a release also sets bits 30 (was
// down) and 31 (going up). With scan code 0x0F the two values are 0x000F0001 and 0xC00F0001.
void PostKeyPress(HWND target, UINT virtualKey) {
  const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
  PostMessageW(target, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
  PostMessageW(target, WM_KEYUP, virtualKey, 1 | (scan << 16) | (1u << 30) | (1u << 31));
}

// Posted key messages leave the modifier state alone, so a target asking GetKeyState would see no
// Shift. Attaching the two input queues makes them share one key state, which can then be set from
// here.
ShiftHeld::ShiftHeld(HWND window, UINT key)
    : self_(GetCurrentThreadId()), target_(GetWindowThreadProcessId(window, nullptr)), key_(key) {
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the driver's thread needs a message queue
  attached_ = AttachThreadInput(self_, target_, TRUE) != FALSE;
  if (!attached_) return;
  BYTE keys[256];
  GetKeyboardState(keys);
  // The high bit means down. The left-hand key is set along with the general one, so both ways of
  // asking agree; a key other than VK_CONTROL is paired with left Shift.
  keys[key_] |= 0x80;
  keys[key_ == VK_CONTROL ? VK_LCONTROL : VK_LSHIFT] |= 0x80;
  SetKeyboardState(keys);
}

ShiftHeld::~ShiftHeld() {
  if (!attached_) return;
  BYTE keys[256];
  GetKeyboardState(keys);
  // Released while still attached: after detaching, SetKeyboardState would reach only the driver's
  // own state. The mask keeps the low toggle bit.
  keys[key_] &= 0x7F;
  keys[key_ == VK_CONTROL ? VK_LCONTROL : VK_LSHIFT] &= 0x7F;
  SetKeyboardState(keys);
  AttachThreadInput(self_, target_, FALSE);
}

DisplayDpiSetting::DisplayDpiSetting(int dpi) { WriteLogPixels(dpi); }

// Writes 96, not the value found before. Exceptions are swallowed because one leaving a destructor
// would end the program.
DisplayDpiSetting::~DisplayDpiSetting() {
  try {
    WriteLogPixels(kDefaultDpi);
  } catch (...) {
  }
}

// #32770 is the class of ordinary dialogs, message boxes included, so the name field is what tells
// a chooser apart.
bool IsFolderChooser(HWND window) {
  return HasClass(window, "#32770") && Control(window, kChooserNameEditId) != nullptr;
}

// Up to five presses, each given about a second to close the dialog. It returns without an error
// if the dialog is still there after that.
void PressUntilGone(HWND dialog, int button) {
  for (int press = 0; press < 5 && IsWindow(dialog); ++press) {
    PostCommand(dialog, button);
    for (int i = 0; i < 100 && IsWindow(dialog); ++i) Sleep(10);
  }
}

void ChooseInFolderChooser(HWND chooser, const std::string& folder) {
  SetText(Control(chooser, kChooserNameEditId), folder);
  PressUntilGone(chooser, IDOK);
}

// One press and no wait, for a caller that expects the chooser to stay open or something else to
// appear.
void PressOpen(HWND chooser) { PostCommand(chooser, IDOK); }

void PressCancel(HWND chooser) { PressUntilGone(chooser, IDCANCEL); }

// A chooser without a list view gives the same empty result as an empty folder.
std::vector<std::string> FolderChooserItems(HWND chooser) {
  HWND view = FindDescendant(chooser, WC_LISTVIEWA);
  if (!view) return {};
  return ListViewItems(view);
}

std::vector<std::string> ListViewItems(HWND view) { return ListViewItems(view, 0, static_cast<size_t>(-1)); }

std::vector<std::string> ListViewItems(HWND view, size_t first, size_t wanted) {
  std::vector<std::string> lines;
  constexpr size_t kTextChars = 1024;
  const platform::Handle process = OpenForMemory(view);
  RemoteMemory item(process.Get(), sizeof(LVITEMW));
  RemoteMemory text(process.Get(), kTextChars * sizeof(wchar_t));
  const size_t count = static_cast<size_t>(std::max<LRESULT>(0, Send(view, LVM_GETITEMCOUNT, 0, 0)));
  // Comparing `i - first` avoids the overflow of `first + wanted`: with first 2 and the largest
  // size_t as wanted, that sum would wrap to 1 and end the loop at once.
  for (size_t i = first; i < count && i - first < wanted; ++i) {
    LVITEMW request{};
    request.mask = LVIF_TEXT;
    request.iSubItem = 0;
    request.pszText = static_cast<wchar_t*>(text.Address());
    request.cchTextMax = kTextChars;
    item.Write(&request, sizeof(request));
    const LRESULT got = Send(view, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.Address()));
    std::wstring buffer(kTextChars, L'\0');
    text.Read(buffer.data(), buffer.size() * sizeof(wchar_t));
    // The message returns the number of characters copied; cutting there drops what a longer
    // earlier item left in the shared buffer.
    buffer.resize(got > 0 ? static_cast<size_t>(got) : 0);
    lines.push_back(ToUtf8(buffer));
  }
  return lines;
}

// An empty cell still adds an empty string, so entry n belongs to row first + n. Column 0 is the
// item's own text.
std::vector<std::string> ListViewCells(HWND view, int column, size_t first, size_t wanted) {
  std::vector<std::string> cells;
  constexpr size_t kTextChars = 1024;
  const platform::Handle process = OpenForMemory(view);
  RemoteMemory item(process.Get(), sizeof(LVITEMW));
  RemoteMemory text(process.Get(), kTextChars * sizeof(wchar_t));
  const size_t count = static_cast<size_t>(std::max<LRESULT>(0, Send(view, LVM_GETITEMCOUNT, 0, 0)));
  for (size_t i = first; i < count && i - first < wanted; ++i) {
    LVITEMW request{};
    request.mask = LVIF_TEXT;
    request.iSubItem = column;
    request.pszText = static_cast<wchar_t*>(text.Address());
    request.cchTextMax = kTextChars;
    item.Write(&request, sizeof(request));
    const LRESULT got = Send(view, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.Address()));
    std::wstring buffer(kTextChars, L'\0');
    text.Read(buffer.data(), buffer.size() * sizeof(wchar_t));
    buffer.resize(got > 0 ? static_cast<size_t>(got) : 0);
    cells.push_back(ToUtf8(buffer));
  }
  return cells;
}

}  // namespace ferrovane::wine

namespace ferrovane::wine {

// Bits 12 to 15 hold the state image index, 1 for unchecked and 2 for checked: 0x2000 >> 12 is 2.
// A view without check boxes gives 0, thus false.
std::vector<bool> ListViewChecks(HWND view) {
  std::vector<bool> checks;
  const LRESULT count = Send(view, LVM_GETITEMCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    checks.push_back((Send(view, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_STATEIMAGEMASK) >> 12) == 2);
  return checks;
}

// The search starts after the given index, so -1 includes row 0. With rows 1 and 4 selected, i
// goes -1, 1, 4, then -1, which ends the loop.
std::vector<int> ListViewSelection(HWND view) {
  std::vector<int> lines;
  for (LRESULT i = -1; (i = Send(view, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED)) >= 0;)
    lines.push_back(static_cast<int>(i));
  return lines;
}

int ListViewFocus(HWND view) {
  return static_cast<int>(Send(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

RECT ListViewItemRect(HWND view, int index, int part) {
  const platform::Handle process = OpenForMemory(view);
  RemoteMemory rect(process.Get(), sizeof(RECT));
  // LVM_GETITEMRECT takes the wanted part in `left` and overwrites the structure with the
  // rectangle, in the view's client coordinates.
  RECT r{part, 0, 0, 0};
  rect.Write(&r, sizeof(r));
  Send(view, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect.Address()));
  rect.Read(&r, sizeof(r));
  return r;
}

// The check box lies between the row's left edge and its label. A row from 0, 40 down to 58 with
// its label at 20 is clicked at 10, 49.
void ClickListViewCheckBox(HWND view, int index) {
  const RECT bounds = ListViewItemRect(view, index, LVIR_BOUNDS);
  const RECT label = ListViewItemRect(view, index, LVIR_LABEL);
  const LPARAM at = MAKELPARAM((bounds.left + label.left) / 2, (bounds.top + bounds.bottom) / 2);
  PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(view, WM_LBUTTONUP, 0, at);
}

}  // namespace ferrovane::wine
