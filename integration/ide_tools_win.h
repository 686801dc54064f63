// The IDE's own tools file on this machine: which one it is, what importing a tools file into
// it gives, and writing it without losing the old one.
#pragma once

#include <string>

#include "integration/ide_file_win.h"
#include "integration/installation.h"
#include "integration/tools_file.h"

namespace ferrovane {

// The Tools.prefs beside the IDE when there is one (an IDE started with /LOCAL or /PORTABLE
// keeps its settings there), else the one in the roaming application-data folder; the empty
// text when the system cannot tell where that folder is.
std::string IdeToolsFile(const InstallationPaths& paths);

// Reads both files (the IDE's may be missing: it has no tools then) and merges.
struct ToolsImport {
  ToolsImportPlan plan;
  std::string unreadable;  // the file that could not be read; the plan means nothing then
};
ToolsImport PrepareToolsImport(const std::string& toolsFile, const std::string& ideToolsFile);

// Writes the IDE's tools file as ReplaceIdeFile does, creating its folder (one level) when
// missing.
IdeFileWrite WriteIdeToolsFile(const std::string& ideToolsFile, const std::string& bytes);

}  // namespace ferrovane
