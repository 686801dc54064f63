#include "integration/installation.h"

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

  const InstallationPaths paths = DeriveInstallationPaths(ideExe, toolsFile, themeArchive);
  if (!platform::IsDirectory(paths.themesFolder) && !platform::CreateOneFolder(paths.themesFolder))
    return Fail(kThemesFolderFailure + paths.themesFolder);
  if (!platform::CopyFileOver(themeArchive, paths.themeDestination))
    return Fail(kThemeCopyFailure + paths.themeDestination);
  // The IDE may show its window despite the hidden start and end only when the user closes
  // it; it is waited for, never ended by us: it could be the IDE the user is working in.
  if (!platform::RunHiddenAndWait(ideExe, paths.importParameters)) return Fail(kImportFailure);

  platform::ShowMessage(kInstallTitle, InstallationSuccessText(paths.themeDestination), MessageKind::Information);
  return 1;
}

}  // namespace ferrovane
