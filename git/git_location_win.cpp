/*
 * Gathers the install records from the registry and the environment, and settles git's path from
 * them once.
 */
#include "git/git_location.h"

#include "platform/system_win.h"

namespace ferrovane {

const std::string& GitExePath() {
  // The static's initialiser runs once, even when threads race to the first call; a git installed
  // later goes unnoticed until a restart.
  static const std::string path = [] {
    using platform::RegistryView;
    constexpr char kKey[] = "SOFTWARE\\GitForWindows";
    GitInstallRecords records;
    records.machine64 = platform::RegistryText(RegistryView::Machine64, kKey, "InstallPath");
    records.machine32 = platform::RegistryText(RegistryView::Machine32, kKey, "InstallPath");
    records.user = platform::RegistryText(RegistryView::User, kKey, "InstallPath");
    records.localAppData = platform::EnvironmentVariable("LOCALAPPDATA");
    return ChooseGitExe(GitExeCandidates(records), platform::IsFile);
  }();
  return path;
}

}  // namespace ferrovane
