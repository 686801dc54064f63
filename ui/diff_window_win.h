// The window "Ferrovane — Différences — <path>": one file's change in the diff view, resizable,
// owned by the window it opens from (that window takes no input meanwhile), closed by Esc.
#pragma once

#include <windows.h>

#include <string>

#include "git/startup_check_win.h"

namespace ferrovane {

// The change of one path in the repository that holds the folder: a status line's path from the
// top level, or (not pathFromTop) a path from the folder itself. When git lists no
// change for it: the information box "Aucun changement dans « <name> » …" and no window; when
// git cannot tell (no repository there): the status's failure box. Returns once the window is
// closed.
void ShowDiffWindow(const std::string& folder, const std::string& path, HWND owner, bool pathFromTop = true);

// `--diff`: the same for a file, after the status of its folder (run beside the start-up check;
// its failure box when it fails).
void ShowFileDiff(const std::string& folder, const std::string& fileName, StartupCheck& check);

}  // namespace ferrovane
