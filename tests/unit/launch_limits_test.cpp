/*
 * Checks the limits tested before git is started, and the French text shown for each refusal.
 */
#include "git/launch_limits.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

TEST(GitLaunchRefusal, RefusesWhatWindowsWouldCutOrRefuse) {
  // The length excludes the closing NUL: 32766 + 1 = 32767 still passes, 32767 + 1 = 32768 is
  // refused and is the number shown. A folder passes at 259 characters and is refused at 260.
  struct Case {
    size_t commandLine;
    bool nul;
    size_t workDir;
    std::optional<std::string> text;
  } cases[] = {
      {32766, false, 259, std::nullopt},  // with its NUL, exactly the limit
      {32767, false, 0, "Ligne de commande trop longue pour git (32768 caractères, 32 767 au plus)."},
      {40061, false, 0, "Ligne de commande trop longue pour git (40062 caractères, 32 767 au plus)."},
      {10, true, 0, "Caractère nul dans la ligne de commande de git."},
      {10, false, 260, "Dossier trop long pour git : C:\\dir"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GitLaunchRefusal(c.commandLine, c.nul, c.workDir, "C:\\dir"), c.text) << c.commandLine << " " << c.workDir;
  }
}

TEST(GitLaunchRefusal, AFolderThatIsNotThereIsSaidSo) {
  EXPECT_EQ(MissingFolderText("C:\\mes projets\\absent"), "Le dossier « C:\\mes projets\\absent » n’existe pas.");
}

}  // namespace
}  // namespace ferrovane
