/*
 * Checks the paths, command parameters and message used to import the integration into the
 * PureBasic IDE, all derived by joining text.
 */
#include "integration/installation.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

TEST(InstallationPaths, DerivedFromTheThreePaths) {
  const auto p = DeriveInstallationPaths("C:\\PB\\PureBasic.exe", "D:\\kit\\Larkspire.zip");
  EXPECT_EQ(p.ideFolder, "C:\\PB\\");
  EXPECT_EQ(p.themesFolder, "C:\\PB\\Themes\\");
  EXPECT_EQ(p.themeDestination, "C:\\PB\\Themes\\Larkspire.zip");
  EXPECT_EQ(p.portableToolsFile, "C:\\PB\\Tools.prefs");
  // The flag adds /PORTABLE in front; the path is quoted either way.
  EXPECT_EQ(ImportParameters("C:\\Users\\é\\AppData\\Roaming\\PureBasic\\Tools.prefs", false),
            "/A \"C:\\Users\\é\\AppData\\Roaming\\PureBasic\\Tools.prefs\"");
  EXPECT_EQ(ImportParameters("C:\\PB\\Tools.prefs", true), "/PORTABLE /A \"C:\\PB\\Tools.prefs\"");
  EXPECT_EQ(RoamingToolsFile("C:\\Users\\u\\AppData\\Roaming"),
            "C:\\Users\\u\\AppData\\Roaming\\PureBasic\\Tools.prefs");
  // A root already ends in a backslash, which must not be doubled.
  EXPECT_EQ(RoamingToolsFile("D:\\"), "D:\\PureBasic\\Tools.prefs");
  const auto q = DeriveInstallationPaths("C:/PB/PureBasic.exe", "E:/x/Mon thème.zip");
  // Slashes in the given path stay as they are, and only the separators that are added are
  // backslashes, hence the mixed "C:/PB/Themes\\".
  EXPECT_EQ(q.themeDestination, "C:/PB/Themes\\Mon thème.zip");
  // A program name without a folder gives an empty IDE folder, so the themes folder is relative.
  EXPECT_EQ(DeriveInstallationPaths("PureBasic.exe", "z.zip").themesFolder, "Themes\\");
  EXPECT_EQ(InstallationSuccessText("C:\\PB\\Themes\\L.zip", "C:\\U\\PureBasic\\Tools.prefs", ToolbarButtonsAddedLine(5)),
            "Intégration importée !\n- Thème copié dans: C:\\PB\\Themes\\L.zip\n- Outils importés dans : C:\\U\\PureBasic\\Tools.prefs"
            "\n- Boutons ajoutés à la barre d’outils : 5");
}

}  // namespace
}  // namespace ferrovane
