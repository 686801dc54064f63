#include <gtest/gtest.h>

#include <set>

#include "base/window_layout.h"
#include "git/branch_listing.h"
#include "integration/installation.h"
#include "integration/setup_assistant_layout.h"
#include "ui/main_window_layout.h"

namespace ferrovane {
namespace {

using Lines = std::vector<std::string>;

TEST(WindowLayout, ScalingAndCentring) {
  EXPECT_EQ(ScaleForDpi(680, 96), 680);
  EXPECT_EQ(ScaleForDpi(680, 144), 1020);
  EXPECT_EQ(ScaleForDpi(520, 144), 780);
  EXPECT_EQ(ScaleForDpi(22, 120), 28);   // 27.5 rounds up, as MulDiv does
  EXPECT_EQ(ScaleForDpi(10, 120), 13);   // 12.5
  EXPECT_EQ(ScaleForDpi(0, 144), 0);
  EXPECT_EQ(CenteredEdge(1280, 686), 297);
  EXPECT_EQ(CenteredEdge(800, 1026), 0);
  EXPECT_EQ(CenteredEdge(800, 800), 0);
}

// Numbers are what events are dispatched on: each control has its own, in its window's range.
TEST(WindowLayout, ControlNumbersAreUniqueAndInRange) {
  std::set<int> main;
  for (const auto& c : kMainWindowControls) {
    EXPECT_TRUE(main.insert(c.number).second) << c.name;
    EXPECT_TRUE(c.number >= 10 && c.number <= 26) << c.name;
  }
  std::set<int> assistant;
  for (const auto& c : kSetupAssistantControls) {
    EXPECT_TRUE(assistant.insert(c.number).second) << c.name;
    EXPECT_TRUE(c.number >= 110 && c.number <= 121) << c.name;
  }
  for (const auto& t : kMainWindowToolTips) EXPECT_EQ(main.count(t.number), 1u) << t.text;
  for (const auto& t : kSetupAssistantToolTips) EXPECT_EQ(assistant.count(t.number), 1u) << t.text;
}

TEST(MainWindowRules, StatusListLinesSkipBlankFieldsOnly) {
  EXPECT_EQ(StatusListLines(""), Lines{});
  EXPECT_EQ(StatusListLines(" M a.txt\n?? b c\n"), (Lines{" M a.txt", "?? b c"}));
  EXPECT_EQ(StatusListLines("   \n\nx\n  \n"), Lines{"x"});
  EXPECT_EQ(StatusListLines("\t\n"), Lines{"\t"});  // a tab is no blank
  EXPECT_EQ(StatusListLines("last without end"), Lines{"last without end"});
}

TEST(MainWindowRules, OnlySpacesMakeABlankMessage) {
  EXPECT_TRUE(IsBlankCommitMessage(""));
  EXPECT_TRUE(IsBlankCommitMessage("   "));
  EXPECT_FALSE(IsBlankCommitMessage("\t"));
  EXPECT_FALSE(IsBlankCommitMessage("  fix  "));
}

TEST(BranchNames, FromGitOutput) {
  EXPECT_EQ(BranchNamesFrom(""), Lines{});
  EXPECT_EQ(BranchNamesFrom("main\ndev\n"), (Lines{"main", "dev"}));
  // Only the format's quotes go: a name is listed as git names it.
  EXPECT_EQ(BranchNamesFrom("'main'\n'it's'\n''--force'\n''\n"), (Lines{"main", "it's", "'--force"}));
  EXPECT_EQ(BranchNamesFrom("  a b  \n   \n\n\tt\t\n"), (Lines{"a b", "\tt\t"}));  // only spaces are trimmed
}

TEST(InstallationPaths, DerivedFromTheThreePaths) {
  const auto p = DeriveInstallationPaths("C:\\PB\\PureBasic.exe", "D:\\kit\\Larkspire.zip");
  EXPECT_EQ(p.ideFolder, "C:\\PB\\");
  EXPECT_EQ(p.themesFolder, "C:\\PB\\Themes\\");
  EXPECT_EQ(p.themeDestination, "C:\\PB\\Themes\\Larkspire.zip");
  EXPECT_EQ(p.portableToolsFile, "C:\\PB\\Tools.prefs");
  EXPECT_EQ(ImportParameters("C:\\Users\\é\\AppData\\Roaming\\PureBasic\\Tools.prefs"),
            "/A \"C:\\Users\\é\\AppData\\Roaming\\PureBasic\\Tools.prefs\"");
  EXPECT_EQ(RoamingToolsFile("C:\\Users\\u\\AppData\\Roaming"),
            "C:\\Users\\u\\AppData\\Roaming\\PureBasic\\Tools.prefs");
  EXPECT_EQ(RoamingToolsFile("D:\\"), "D:\\PureBasic\\Tools.prefs");
  const auto q = DeriveInstallationPaths("C:/PB/PureBasic.exe", "E:/x/Mon thème.zip");
  EXPECT_EQ(q.themeDestination, "C:/PB/Themes\\Mon thème.zip");
  EXPECT_EQ(DeriveInstallationPaths("PureBasic.exe", "z.zip").themesFolder, "Themes\\");
  EXPECT_EQ(InstallationSuccessText("C:\\PB\\Themes\\L.zip"),
            "Intégration importée !\n- Thème copié dans: C:\\PB\\Themes\\L.zip\n- Outils importés via /A");
}

}  // namespace
}  // namespace ferrovane
