#include "git/existing_repository.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

GitCall Lookup(int64_t exitCode, const std::string& output, const std::string& errors = {}) {
  GitCall call(TopLevelCommand());
  call.ExitCode = exitCode;
  call.Output = output;
  call.Errors = errors;
  return call;
}

TEST(ExistingRepository, IsTheTopLevelGitFoundOrTheOneItRefuses) {
  EXPECT_EQ(HoldingRepository(Lookup(0, "C:/Projets/Jeu\n")), "C:/Projets/Jeu");
  EXPECT_EQ(HoldingRepository(Lookup(128, "", "fatal: not a git repository (or any of the parent directories): .git\n")),
            std::nullopt);
  EXPECT_EQ(HoldingRepository(Lookup(-1, "", "Impossible de lancer 'C:\\Program Files\\Git\\cmd\\git.exe'.")),
            std::nullopt);
  EXPECT_EQ(HoldingRepository(Lookup(128, "",
                                     "fatal: detected dubious ownership in repository at 'D:/partage/jeu'\n"
                                     "To add an exception for this directory, call:\n")),
            "D:/partage/jeu");
  EXPECT_EQ(HoldingRepository(Lookup(0, "")), std::nullopt);
  GitCall stopped = Lookup(0, "C:/Projets/Jeu\n");
  stopped.Cancelled = true;
  EXPECT_EQ(HoldingRepository(stopped), std::nullopt);
}

TEST(ExistingRepository, TheBoxNamesTheRepositorysFolder) {
  EXPECT_EQ(AlreadyInRepositoryText("C:/Projets/Jeu"), "Ce dossier est déjà dans un dépôt git : C:/Projets/Jeu.");
}

}  // namespace
}  // namespace ferrovane
