#include "integration/installation.h"

#include "base/path_parts.h"
#include "integration/ide_file_win.h"
#include "integration/ide_toolbar_win.h"
#include "integration/ide_tools_win.h"
#include "integration/toolbar_prefs.h"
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
  // A document chosen as the IDE would be opened with its own program: only a program passes.
  if (!IsNonEmptyFile(ideExe) || !IsNonEmptyFile(toolsFile) || !IsNonEmptyFile(themeArchive) ||
      !platform::IsWindowsProgram(ideExe))
    return Fail(kInvalidPaths);
  // A running IDE would overwrite what we write when it ends; so nothing is touched at all.
  if (platform::NamedMutexExists(kIdeRunningMutex)) return Fail(kIdeRunning);

  const InstallationPaths paths = DeriveInstallationPaths(ideExe, themeArchive);
  const std::string ideTools = IdeToolsFile(paths);
  if (ideTools.empty()) return Fail(kToolsImportFailure + RoamingToolsFile("%APPDATA%"));
  // Both files are read and merged before anything is written, so that a refusal leaves the
  // theme as it was too.
  const ToolsImport import = PrepareToolsImport(toolsFile, ideTools);
  if (!import.unreadable.empty()) return Fail(kReadFailure + import.unreadable);
  switch (import.plan.outcome) {
    case ToolsImportPlan::Outcome::OursUnreadable:
      return Fail(kUnreadableToolsFile + toolsFile);
    case ToolsImportPlan::Outcome::NoTools:
      return Fail(kNoTools + toolsFile);
    case ToolsImportPlan::Outcome::IdeUnreadable:
      return Fail(kUnreadableToolsFile + ideTools);
    case ToolsImportPlan::Outcome::TooManyTools:
      return Fail(kTooManyTools);
    case ToolsImportPlan::Outcome::Ready:
      break;
  }

  if (!platform::IsDirectory(paths.themesFolder) && !platform::CreateOneFolder(paths.themesFolder))
    return Fail(kThemesFolderFailure + paths.themesFolder);
  // A theme chosen from the IDE's own Themes folder is already in place.
  if (!platform::SameFile(themeArchive, paths.themeDestination) &&
      !platform::CopyFileOver(themeArchive, paths.themeDestination))
    return Fail(kThemeCopyFailure + paths.themeDestination);
  if (WriteIdeToolsFile(ideTools, import.plan.bytes) == IdeFileWrite::Failed)
    return Fail(kToolsImportFailure + ideTools);
  // With its own tools file named, the IDE opens with the imported tools; a portable IDE is told
  // so, or that session would use the roaming configuration. It may show its window despite the
  // hidden start and end only when the user closes it; it is waited for, never ended by us.
  // The IDE reads its toolbar when it starts and writes its preferences when it ends: the
  // buttons go in before it runs, or, for an IDE that has no preferences of its own yet (never
  // started, or a file it would not read), into the file it then wrote. A failure there undoes
  // nothing and is told in the success box.
  const std::string preferences = FolderPart(ideTools) + kIdePreferencesName;
  const std::string pictures = FolderPart(toolsFile) + kPicturesFolderName;
  const bool hadPreferences = IdeReadsPreferences(preferences);
  std::string toolbar;
  if (hadPreferences) toolbar = AddIdeToolbarButtons(preferences, pictures);
  const bool portable = ideTools == paths.portableToolsFile;
  if (!platform::StartHiddenAndWait(ideExe, ImportParameters(ideTools, portable))) return Fail(kIdeNotStarted + ideExe);
  // A file the IDE did not rewrite is still one it ignores: buttons written there would never show.
  if (!hadPreferences) {
    std::string text;
    const bool ignored = ReadIdeFileText(preferences, text) && !IsIdePreferencesText(text);
    toolbar = ignored ? kToolbarUnchanged + preferences + kToolbarIgnoredFile
                      : AddIdeToolbarButtons(preferences, pictures);
  }

  platform::ShowMessage(kInstallTitle, InstallationSuccessText(paths.themeDestination, ideTools, toolbar),
                        MessageKind::Information);
  return 1;
}

}  // namespace ferrovane
