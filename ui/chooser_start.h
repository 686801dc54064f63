// Where the desktop's choosers open: the folder they show first and the file name they
// preselect, read from a start path that may be written with backslashes or slashes.
#pragma once

#include <string>

namespace ferrovane {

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
