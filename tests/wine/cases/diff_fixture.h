// What the diff window's suites share: finding the window, reading its kind-of-change line and
// its lines once they have settled, the gutter the lines begin with, and the clipboard.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {

inline constexpr char kDiffWindowClass[] = "FerrovaneDiffWindow";
inline constexpr char kDiffTitlePrefix[] = "Ferrovane — Différences — ";
inline constexpr int kDiffKindLabel = 401, kDiffLines = 402;

// The gutter of a line: old and new numbers right-aligned in 6 columns, blank when none.
std::string Gutter(int oldNumber, int newNumber);
// The gutter of a hunk line.
inline const std::string kHunkGutter(14, ' ');

// A diff window of the session, once its lines and its kind-of-change line have settled.
struct Shown {
  HWND window = nullptr;
  std::string kind;
  std::vector<std::string> lines;  // the first 400
};
Shown WaitForDiff(const Session& session, const std::string& path, size_t atLeast = 1);

// Esc on its lines, then the program's end.
void CloseByEscape(Session& session, HWND window);

void EmptyTheClipboard();
std::string ClipboardText();

// Ferrovane.exe --diff --project "<file>", as the IDE's tool starts it.
LaunchOptions DiffOf(const std::string& file);

}  // namespace ferrovane::wine
