// The desktop's folder and file choosers.
#pragma once

#include <string>

namespace ferrovane::platform {

// The desktop's folder picker, modal to our open window (RunModal), titled, opened on the start folder (when it
// exists); the user may also type a folder. The chosen folder ends with one backslash; the
// empty text when cancelled.
std::string ChooseFolder(const std::string& title, const std::string& startFolder);

// The desktop's dialog for opening one file, modal to our open window. The pattern is label and
// filter pairs separated by "|" (";" between the wildcards of one filter), the first shown.
// The start path's folder (up to its last backslash or slash) is shown first and its file
// name, when there is one, preselected. The chosen file's folder must exist; the current
// folder stays. The chosen file's full path; the empty text when cancelled.
std::string ChooseFile(const std::string& title, const std::string& startPath,
                       const std::string& pattern);

}  // namespace ferrovane::platform
