#include "integration/installation.h"

#include <optional>

#include "integration/ide_tools_win.h"
#include "platform/files_win.h"
#include "platform/message_box_win.h"
#include "platform/process_win.h"
#include "platform/system_win.h"

namespace ferrovane {
namespace {

using platform::MessageKind;
using platform::PathInfo;

bool IsNonEmptyFile(const std::string& path) {
  const PathInfo info = platform::GetPathInfo(path);
  return info.kind == PathInfo::Kind::File && info.size > 0;
}

int Fail(const std::string& text) {
  platform::ShowMessage(kInstallTitle, text, MessageKind::Error);
  return 0;
}

}  // namespace

int InstallIntegration(const std::string& ideExe, const std::string& toolsFile, const std::string& themeArchive) {
  if (!IsNonEmptyFile(ideExe) || !IsNonEmptyFile(toolsFile) || !IsNonEmptyFile(themeArchive))
    return Fail(kInvalidPaths);
  // A running IDE would overwrite what we write when it ends; so nothing is touched at all.
  if (platform::NamedMutexExists(kIdeRunningMutex)) return Fail(kIdeRunning);

  const InstallationPaths paths = DeriveInstallationPaths(ideExe, themeArchive);
  const std::string ideTools = IdeToolsFile(paths);
  if (ideTools.empty()) return Fail(kToolsImportFailure + RoamingToolsFile("%APPDATA%"));
  // Both files are read and merged before anything is written, so that a refusal leaves the
  // theme as it was too.
  const std::optional<ToolsImportPlan> plan = PrepareToolsImport(toolsFile, ideTools);
  if (!plan) return Fail(kToolsImportFailure + ideTools);
  if (plan->outcome == ToolsImportPlan::Outcome::NoTools) return Fail(kNoTools + toolsFile);
  if (plan->outcome == ToolsImportPlan::Outcome::TooManyTools) return Fail(kTooManyTools);

  if (!platform::IsDirectory(paths.themesFolder) && !platform::CreateOneFolder(paths.themesFolder))
    return Fail(kThemesFolderFailure + paths.themesFolder);
  if (!platform::CopyFileOver(themeArchive, paths.themeDestination))
    return Fail(kThemeCopyFailure + paths.themeDestination);
  if (!WriteIdeToolsFile(ideTools, plan->bytes)) return Fail(kToolsImportFailure + ideTools);
  // With its own tools file named, the IDE opens with the imported tools and records nothing
  // that would change its later starts. It may show its window despite the hidden start and
  // end only when the user closes it; it is waited for, never ended by us.
  if (!platform::ShellStartAndWait(ideExe, ImportParameters(ideTools))) return Fail(kImportFailure);

  platform::ShowMessage(kInstallTitle, InstallationSuccessText(paths.themeDestination), MessageKind::Information);
  return 1;
}

}  // namespace ferrovane
