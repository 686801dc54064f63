// The parts of a Windows path written as text, with backslashes or slashes: its folder, its
// file name, and where the desktop's choosers open on it.
#pragma once

#include <string>

namespace ferrovane {

// The text up to and including the last backslash or slash; empty when there is none. A double
// quote at the very start is skipped, and the search stops at a vertical bar.
std::string FolderPart(const std::string& path);

// The text after the last backslash or slash.
std::string FileNamePart(const std::string& path);

struct ChooserStart {
  std::string folder;  // backslashes only; empty: the chooser's own default folder
  std::string name;    // empty: nothing preselected
};

// Splits the start path at its last backslash or slash. The folder is the text before it with
// every slash made a backslash (the shell and the file dialog parse backslashes only), a bare
// drive "C:" becoming its root "C:\" rather than that drive's current folder; the name is the
// text after it, kept only when it can be a file name. A path ending with a separator is thus
// a folder alone, and a path without any is a name alone.
ChooserStart SplitChooserStart(const std::string& path);

}  // namespace ferrovane
