// Reading and driving the controls of another process's window beyond texts:
// drop-down lists, check boxes, edit selections, tool tips, the keyboard focus and Tab keys,
// the display's DPI setting, list views, and the desktop's folder chooser.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace ferrovane::wine {

// The items of a combo box (CB_GETLBTEXT), and the index of its selected one (-1: none).
std::vector<std::string> ComboBoxItems(HWND comboBox);
int ComboBoxSelection(HWND comboBox);
// Selects an item as picking it would leave the box (CB_SETCURSEL, sent; -1: none).
void SelectComboBoxItem(HWND comboBox, int index);

// BM_GETCHECK is BST_CHECKED.
bool IsChecked(HWND button);

// Sets a control's text as typing would leave it (WM_SETTEXT, sent).
void SetText(HWND control, const std::string& text);

// EM_GETSEL, in characters.
struct EditSelection {
  int start = 0;
  int end = 0;
  bool operator==(const EditSelection&) const = default;
};
EditSelection SelectionOf(HWND edit);

// One tool of a tool-tip control owned by a window: the window it is given for (TTF_IDISHWND
// tools) and its text. The tool-tip structures are read in the owner's process, as they hold
// pointers there.
struct ToolTip {
  HWND tool = nullptr;
  std::string text;
};
std::vector<ToolTip> ToolTipsOf(HWND owner);
// The tool-tip controls themselves.
std::vector<HWND> ToolTipControlsOf(HWND owner);

// The keyboard focus of the window's thread (GetGUIThreadInfo); null when it has none.
HWND FocusOf(HWND window);
// Waits until the focus of the window's thread differs from `from`; returns it (may be `from`
// again at the timeout).
HWND WaitForFocusChange(HWND window, HWND from, std::chrono::milliseconds timeout = std::chrono::seconds(5));

// A key press as a message loop sees it: WM_KEYDOWN then WM_KEYUP posted to the window (the one
// with the focus, for keys a user types). Nothing goes through the system's input stream.
void PostKeyPress(HWND target, UINT virtualKey);

// While it lives, the Shift key reads as held down for the window's thread (GetKeyState), so
// that a posted Tab is a Shift+Tab: the driver's thread shares that thread's input state
// (AttachThreadInput) and sets it (SetKeyboardState). No input is injected.
class ShiftHeld {
 public:
  // Another modifier than Shift with `key` (VK_CONTROL: a posted "A" is a Ctrl+A).
  explicit ShiftHeld(HWND window, UINT key = VK_SHIFT);
  ~ShiftHeld();
  ShiftHeld(const ShiftHeld&) = delete;
  ShiftHeld& operator=(const ShiftHeld&) = delete;
  bool Attached() const { return attached_; }

 private:
  DWORD self_;
  DWORD target_;
  UINT key_;
  bool attached_ = false;
};

// While it lives, programs started afterwards see this display DPI (HKCU\Control Panel\Desktop
// LogPixels); at the end it is 96 again, the harness's value.
class DisplayDpiSetting {
 public:
  explicit DisplayDpiSetting(int dpi);
  ~DisplayDpiSetting();
  DisplayDpiSetting(const DisplayDpiSetting&) = delete;
  DisplayDpiSetting& operator=(const DisplayDpiSetting&) = delete;
};

// The desktop's folder chooser (IFileOpenDialog picking folders) as Wine shows it: a #32770
// window with the title the program gave, a file-name Edit, Open and Cancel.
constexpr int kChooserNameEditId = 1152;
bool IsFolderChooser(HWND window);
// Presses a dialog's button (posted) again and again until the dialog has gone, at most about
// 5 s: a press that reaches a dialog still settling in can go unheard.
void PressUntilGone(HWND dialog, int button);

// Types a folder into its name box and presses Open (posted, so that a nested box cannot block),
// again until the chooser has gone.
void ChooseInFolderChooser(HWND chooser, const std::string& folder);
// Presses Open once with whatever the name box holds.
void PressOpen(HWND chooser);
// Presses Cancel until the chooser has gone.
void PressCancel(HWND chooser);
// The names the chooser lists for the folder it shows (its shell view's list), in view order.
std::vector<std::string> FolderChooserItems(HWND chooser);
// The lines of a list view, in view order (LVM_GETITEMTEXTW, its item placed in the view's
// process); at most 1,023 characters of each.
std::vector<std::string> ListViewItems(HWND view);
// The same for the lines from `first` on, at most `count` of them.
std::vector<std::string> ListViewItems(HWND view, size_t first, size_t count);
// The texts of one column of a list view's lines from `first` on, at most `count` of them.
std::vector<std::string> ListViewCells(HWND view, int column, size_t first, size_t count);
// Whether each line's check box is checked (LVM_GETITEMSTATE: its state image is the second).
std::vector<bool> ListViewChecks(HWND view);
// The selected lines, and the focused one (-1: none).
std::vector<int> ListViewSelection(HWND view);
int ListViewFocus(HWND view);
// A line's rectangle in the view (LVM_GETITEMRECT with LVIR_BOUNDS, LVIR_LABEL…).
RECT ListViewItemRect(HWND view, int index, int part);
// A click (posted) on a line's check box: left of its label.
void ClickListViewCheckBox(HWND view, int index);

}  // namespace ferrovane::wine
