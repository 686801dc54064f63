// Windows described as data: their controls in one table, in 96-DPI units, and the rules that
// place them on a real display. Shared by the main window and the installation assistant.
#pragma once

#include <string>
#include <vector>

namespace ferrovane {

enum class ControlKind {
  Label,        // static text, ampersand shown as itself, no focus
  TextField,    // one editable line, sunken, scrolls sideways
  SecretField,  // the same, showing a mark for each character typed
  Button,
  DefaultButton,  // a button that Enter presses
  CheckBox,
  List,         // single selection, unsorted, vertical scroll bar
  DropDown,     // not editable, unsorted
  CutLabel,     // static text on one line, cut with "…" where it would overflow, no focus
  ProgressBar,  // a bar that runs for as long as it is shown (no known share done), no focus
  CheckList,    // a List of several selected lines, each with its check box
  MessageArea,  // several editable lines: Enter starts a new one; vertical scroll bar
};

struct ControlSpec {
  int number;
  const char* name;
  ControlKind kind;
  int x, y, width, height;  // in the inner area, 96-DPI units
  const char* text;         // first text; empty for fields filled at opening
};

struct ToolTipSpec {
  int number;
  const char* text;
};

// A text field holds at most this many characters.
inline constexpr int kTextFieldLimit = 1048576;

// A 96-DPI value on a display of that DPI, rounded to the nearest pixel as MulDiv does.
int ScaleForDpi(int value, int dpi);

// The left or top edge that centres a window on the screen; 0 when it does not fit.
int CenteredEdge(int screenSize, int windowSize);

// Only controls that are neither labels nor progress bars take the focus: they are the tab
// stops, in table order.
bool TakesFocus(ControlKind kind);

}  // namespace ferrovane
