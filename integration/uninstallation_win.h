// Removing the program's IDE integration from the IDE of that PureBasic.exe.
#pragma once

#include <string>

namespace ferrovane {

// Checks the IDE's path as the installation does and refuses while an IDE runs; asks (No by
// default); then takes our tools out of the IDE's tools file and our buttons out of its
// PureBasic.prefs, removes our theme from its Themes\ folder when it is still the archive beside
// this program, and then chooses the IDE's own theme again where ours was chosen. Each file
// changed is written as the installation writes it (ReplaceIdeFile); nothing is written where
// nothing of ours is. Tells it all in a "Désinstallation" box. 1 when something was removed and
// nothing failed, 0 otherwise.
int UninstallIntegration(const std::string& ideExe);

}  // namespace ferrovane
