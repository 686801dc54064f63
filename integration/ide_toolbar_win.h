// Our git buttons in the IDE's toolbar, in its PureBasic.prefs.
#pragma once

#include <string>

namespace ferrovane {

// Adds our buttons to the toolbar of that PureBasic.prefs (AddToolbarButtons), with the
// pictures of the display's size from the folder, and writes the file in the encoding it was
// read in, through ReplaceIdeFile. The success box's line that says what became of it; on any
// failure the file is as it was.
std::string AddIdeToolbarButtons(const std::string& preferencesFile, const std::string& picturesFolder);

// True when the file is one the IDE reads as its preferences (IsIdePreferencesText); false also
// when it is missing or cannot be read.
bool IdeReadsPreferences(const std::string& preferencesFile);

}  // namespace ferrovane
