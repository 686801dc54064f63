/*
 * Checks how the settings path is built from the documents folder, which program answers count as
 * git's, and the warning shown when git is not found.
 */
#include "app/startup.h"
#include "git/startup_check.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

TEST(SettingsPath, BuiltFromDocuments) {
  EXPECT_EQ(SettingsFolderFor("C:\\Users\\ana\\Documents"), "C:\\Users\\ana\\Documents\\Ferrovane\\");
  EXPECT_EQ(SettingsFolderFor("D:\\"), "D:\\Ferrovane\\");
  EXPECT_EQ(SettingsFolderFor(""), "\\Ferrovane\\");
  EXPECT_EQ(SettingsFileFor("D:\\Ferrovane\\"), "D:\\Ferrovane\\settings.prefs");
}

// Neither sign is enough alone: the right words with exit code 1 fail, and so does exit code 0
// with other words.
TEST(GitPresence, NeedsSuccessAndTheVersionWords) {
  EXPECT_TRUE(LooksLikeGitVersion(0, "git version 2.39.5\n"));
  EXPECT_TRUE(LooksLikeGitVersion(0, "GIT Version 2.45.1.windows.1\n"));
  EXPECT_FALSE(LooksLikeGitVersion(1, "git version 2.39.5\n"));
  EXPECT_FALSE(LooksLikeGitVersion(0, "hello\n"));
  EXPECT_FALSE(LooksLikeGitVersion(-1, ""));
}

TEST(StartupCheck, TheWarningNamesThePathAndWhatToDo) {
  EXPECT_EQ(GitMissingWarning("C:\\Program Files\\Git\\cmd\\git.exe"),
            "Git n'est pas détecté à l'emplacement prévu : C:\\Program Files\\Git\\cmd\\git.exe"
            "\n\nInstallez Git for Windows, puis relancez Ferrovane.");
}

}  // namespace
}  // namespace ferrovane
