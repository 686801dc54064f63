#include "integration/ide_tools_win.h"

#include "base/path_parts.h"
#include "platform/files_win.h"
#include "platform/system_win.h"

namespace ferrovane {
namespace {

using platform::PathInfo;

// A hundred tools of thirteen keys take a few dozen KiB; a file far beyond is none of the IDE's.
constexpr unsigned long long kMaxToolsFileBytes = 4ull << 20;

bool ReadPreferenceText(const std::string& path, std::string& text) {
  return platform::ReadPreferenceText(path, text, kMaxToolsFileBytes);
}

}  // namespace

std::string IdeToolsFile(const InstallationPaths& paths) {
  if (platform::IsFile(paths.portableToolsFile)) return paths.portableToolsFile;
  const std::string roaming = platform::RoamingAppDataFolder();
  return roaming.empty() ? std::string() : RoamingToolsFile(roaming);
}

std::optional<ToolsImportPlan> PrepareToolsImport(const std::string& toolsFile, const std::string& ideToolsFile) {
  std::string ours;
  if (!ReadPreferenceText(toolsFile, ours)) return std::nullopt;
  std::string ide;
  if (platform::GetPathInfo(ideToolsFile).kind != PathInfo::Kind::Missing && !ReadPreferenceText(ideToolsFile, ide))
    return std::nullopt;
  return PlanToolsImport(ide, ours, toolsFile, platform::LowerCase);
}

bool WriteIdeToolsFile(const std::string& ideToolsFile, const std::string& bytes) {
  const std::string folder = FolderPart(ideToolsFile);
  if (!platform::IsDirectory(folder) && !platform::CreateOneFolder(folder)) return false;
  return platform::ReplaceFileKeepingBackup(ideToolsFile, bytes, ideToolsFile + ".bak");
}

}  // namespace ferrovane
