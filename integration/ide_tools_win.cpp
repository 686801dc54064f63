/*
 * Locates the IDE's tools file, merges ours with it in memory and writes the result, as separate
 * steps. PrepareToolsImport writes nothing, so its caller can look at unreadable, then at the
 * plan, before WriteIdeToolsFile changes the disk.
 */
#include "integration/ide_tools_win.h"

#include "base/path_parts.h"
#include "platform/files_win.h"
#include "platform/system_win.h"

namespace ferrovane {

std::string IdeToolsFile(const InstallationPaths& paths) {
  if (platform::IsFile(paths.portableToolsFile)) return paths.portableToolsFile;
  const std::string roaming = platform::RoamingAppDataFolder();
  // An empty folder passed on would give the relative path "PureBasic\Tools.prefs".
  return roaming.empty() ? std::string() : RoamingToolsFile(roaming);
}

ToolsImport PrepareToolsImport(const std::string& toolsFile, const std::string& ideToolsFile) {
  ToolsImport import;
  std::string ours;
  if (!ReadIdeFileText(toolsFile, ours)) {
    import.unreadable = toolsFile;
    return import;
  }
  std::string ide;
  // Only a missing file counts as having no tools; an unreadable one stops the import.
  if (platform::GetPathInfo(ideToolsFile).kind != platform::PathInfo::Kind::Missing &&
      !ReadIdeFileText(ideToolsFile, ide)) {
    import.unreadable = ideToolsFile;
    return import;
  }
  import.plan = PlanToolsImport(ide, ours, toolsFile, platform::LowerCase);
  return import;
}

IdeFileWrite WriteIdeToolsFile(const std::string& ideToolsFile, const std::string& bytes) {
  const std::string folder = FolderPart(ideToolsFile);
  if (!platform::IsDirectory(folder) && !platform::CreateOneFolder(folder)) return IdeFileWrite::Failed;
  return ReplaceIdeFile(ideToolsFile, bytes);
}

}  // namespace ferrovane
