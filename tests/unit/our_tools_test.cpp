/*
 * Checks the table of tools added to the IDE against the companion file's list, the toolbar
 * buttons made from it, and the rule that recognises one of these tools among others. That rule
 * needs both the program's file name and the menu name to match.
 */
#include "integration/our_tools.h"

#include <gtest/gtest.h>

#include <string>

#include "integration/toolbar_prefs.h"
#include "tests/support/companion_tools.h"

namespace ferrovane {
namespace {

// Stands in for the case folding that IsOurTool takes as a parameter. It changes only A to Z, so
// the bytes of a UTF-8 "é" pass through untouched.
std::string AsciiFold(const std::string& s) {
  std::string out = s;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The code's table and the companion file name the same tools in the same order.
TEST(OurTools, TheCompanionFilesToolsInItsOrder) {
  // Must stop the test on a mismatch, because the loop below indexes both tables with the same
  // number.
  ASSERT_EQ(std::size(kOurTools), std::size(testing::kCompanionTools));
  for (size_t i = 0; i < std::size(kOurTools); ++i) EXPECT_STREQ(kOurTools[i].name, testing::kCompanionTools[i].name);
  std::vector<std::string> actions;
  for (const ToolbarItem& b : OurToolbarButtons("C:\\i\\", 16)) actions.push_back(b.action);
  EXPECT_EQ(actions, (std::vector<std::string>{"Tool:Ferrovane", "Tool:Git - Valider tout",
                                               "Tool:Git - Valider et pousser", "Tool:Git - Pousser",
                                               "Tool:Git - Tirer", "Tool:Git - Différences",
                                               "Tool:Git - Historique"}))
      << "no button for Git - Init and Git - Branches";
}

TEST(IsOurTool, AFerrovaneExeInAnyFolderUnderOneOfOurNames) {
  auto tool = [](const std::string& command, const std::string& name) {
    return Tool{{{"Command", command}, {"Arguments", "x"}, {"MenuItemName", name}}};
  };
  // Only the last part of the command's path counts, after either slash, so a folder called
  // Ferrovane.exe doesn't qualify. The menu name must match whole, apart from case, and a tool
  // without a command is never ours.
  const struct {
    Tool tool;
    bool ours;
  } rows[] = {
      {tool("C:\\Outils\\Ferrovane é\\Ferrovane.exe", "Git - Pousser"), true},
      {tool("D:/autre/FERROVANE.EXE", "git - historique"), true},
      {tool("Ferrovane.exe", "Git - Branches"), true},
      {tool("C:\\Outils\\Ferrovane.exe", "Git - Pousser vite"), false},
      {tool("C:\\Outils\\Autre.exe", "Git - Pousser"), false},
      {tool("C:\\Outils\\Ferrovane.exe.bak", "Git - Pousser"), false},
      {tool("C:\\Ferrovane.exe\\Autre.exe", "Ferrovane"), false},
      {Tool{{{"MenuItemName", "Ferrovane"}}}, false},
  };
  for (const auto& row : rows)
    EXPECT_EQ(IsOurTool(row.tool, AsciiFold), row.ours)
        << ToolValue(row.tool, "Command") << " / " << ToolValue(row.tool, "MenuItemName");
}

}  // namespace
}  // namespace ferrovane
