// Ferrovane's own tools in the IDE, the one table of them: their menu names, in the order of the
// companion tools file, and the picture of the toolbar button of each that has one. The
// installation's buttons and the removal's choice of what is Ferrovane's both come from it.
#pragma once

#include <string>

#include "integration/tools_file.h"

namespace ferrovane {

struct OurTool {
  const char* name;     // MenuItemName, and the toolbar's "Tool:" action
  const char* picture;  // the button's picture in icones\ (without size and ".png"); none: no button
};

// Git - Init and Git - Branches get no button: one is used once per repository, the other opens
// a window that the main window's button opens as well.
inline constexpr OurTool kOurTools[] = {
    {"Ferrovane", "ferrovane"},
    {"Git - Valider tout", "git-commit"},
    {"Git - Valider et pousser", "git-commit-push"},
    {"Git - Pousser", "git-push"},
    {"Git - Tirer", "git-pull"},
    {"Git - Init", nullptr},
    {"Git - Différences", "git-diff"},
    {"Git - Historique", "git-history"},
    {"Git - Branches", nullptr},
};

// The program every one of our tools runs.
inline constexpr char kProgramFileName[] = "Ferrovane.exe";

// True when the tool is one that Ferrovane installed: its Command is a Ferrovane.exe (the file
// name, in any folder) and its menu name one of ours, both compared through `fold`.
bool IsOurTool(const Tool& tool, const NameFold& fold);

}  // namespace ferrovane
