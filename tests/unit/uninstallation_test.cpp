/*
 * Checks that the removal plans take our entries out of the IDE's tool list, toolbar and theme
 * choice and keep the user's own in order. The tests work on file contents held in strings: the
 * import or toolbar edit makes the installed text, the removal runs on it, and the result is
 * compared byte for byte with the expected file. Other cases start from hand-written text, to
 * cover what an installation would not produce. The last test covers the report shown to the user.
 */
#include "integration/uninstallation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "integration/toolbar_prefs.h"
#include "tests/support/companion_tools.h"

namespace ferrovane {
namespace {

// Changes A to Z only, byte by byte, so the UTF-8 bytes of names such as "Après" pass through as
// they are.
std::string AsciiFold(const std::string& s) {
  std::string out = s;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Binary mode keeps the line ends as they are on disk. A file that cannot be opened gives an empty
// string here, without an error of its own.
std::string CompanionBytes() {
  std::ifstream in(FERROVANE_SOURCE_DIR "/res/Fenwold.prefs", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The key CleInconnue stands for one our code does not know: it must come through reading and
// writing again, or the byte comparisons fail.
Tool UsersTool(const std::string& name, const std::string& command = "C:\\Outils\\Mien.exe") {
  return Tool{{{"Command", command}, {"Arguments", "\"%FILE\""}, {"MenuItemName", name}, {"CleInconnue", "gardée"}}};
}

// Installed into the user's file, then the user's tools around ours: removing gives the user's
// file as it was, byte for byte.
TEST(PlanToolsRemoval, TakesOutExactlyOursAndGivesBackTheUsersFile) {
  const std::vector<Tool> users = {UsersTool("Avant")};
  const auto installed =
      PlanToolsImport(ToolsFileBytes(users), CompanionBytes(), "C:\\Outils\\Ferrovane é\\Fenwold.prefs", AsciiFold);
  ASSERT_EQ(installed.outcome, ToolsImportPlan::Outcome::Ready);
  std::vector<Tool> tools = ReadTools(std::string_view(installed.bytes).substr(3));
  // Has to stop the test on failure: the insertion at position 4 below relies on this size.
  ASSERT_EQ(tools.size(), 1 + std::size(testing::kCompanionTools));
  // One of the user's between ours, one after, one of the same name as ours but another program.
  tools.insert(tools.begin() + 4, UsersTool("Entre"));
  // A removal that went by the menu name alone would take this one too, and both the count and the
  // bytes below would be wrong.
  tools.push_back(UsersTool("Git - Pousser", "C:\\Outils\\git-pousser.exe"));
  tools.push_back(UsersTool("Après"));
  const auto plan = PlanToolsRemoval(ToolsFileBytes(tools), AsciiFold);
  ASSERT_EQ(plan.outcome, ToolsRemovalPlan::Outcome::Ready);
  EXPECT_EQ(plan.removed, std::size(testing::kCompanionTools));
  EXPECT_EQ(plan.bytes, ToolsFileBytes({UsersTool("Avant"), UsersTool("Entre"),
                                        UsersTool("Git - Pousser", "C:\\Outils\\git-pousser.exe"), UsersTool("Après")}));

  // Nothing of ours: nothing to write; a file without [ToolsInfo]: left alone.
  EXPECT_EQ(PlanToolsRemoval(plan.bytes, AsciiFold).outcome, ToolsRemovalPlan::Outcome::Nothing);
  // An empty file counts as having nothing to remove, while tool sections without their header are
  // unreadable, even when one of them names Ferrovane.
  EXPECT_EQ(PlanToolsRemoval("", AsciiFold).outcome, ToolsRemovalPlan::Outcome::Nothing);
  EXPECT_EQ(PlanToolsRemoval("[Tool_0]\r\nCommand = Ferrovane.exe\r\nMenuItemName = Ferrovane\r\n", AsciiFold).outcome,
            ToolsRemovalPlan::Outcome::Unreadable);
  // A file of ours alone becomes the IDE's file without any tool.
  const auto all = PlanToolsRemoval(PlanToolsImport("", CompanionBytes(), "C:\\F\\Fenwold.prefs", AsciiFold).bytes,
                                    AsciiFold);
  EXPECT_EQ(all.outcome, ToolsRemovalPlan::Outcome::Ready);
  // The plan still asks for a write: the result is the file of an empty list, not an empty text.
  EXPECT_EQ(all.bytes, ToolsFileBytes({}));
}

// Ends in a backslash because icon file names are appended to it directly.
const std::string kFolder = "C:\\Outils\\Ferrovane é\\icones\\";

// One toolbar entry as its two lines. Item(3, "Separator", "") gives "Icon_3 = Separator" and
// "Action_3 = ", the blank after the equals sign included.
std::string Item(size_t k, const std::string& icon, const std::string& action, const std::string& end = "\r\n") {
  return "Icon_" + std::to_string(k) + " = " + icon + end + "Action_" + std::to_string(k) + " = " + action + end;
}

// EXPECT rather than ASSERT, since ASSERT can only be used in a function returning void; after a
// failure the caller goes on with whatever text came back.
std::string Installed(const std::string& text) {
  const ToolbarEdit edit = AddToolbarButtons(text, OurToolbarButtons(kFolder, 16));
  EXPECT_EQ(edit.outcome, ToolbarEdit::Outcome::Ready);
  return edit.text;
}

// Goes by the tool actions alone: neither the icon folder nor the icon size used at installation
// is needed.
ToolbarRemoval Removed(const std::string& text) { return RemoveToolbarButtons(text, OurToolActions()); }

TEST(RemoveToolbarButtons, AfterAnInstallationTheFileItWas) {
  const std::string head = "\xEF\xBB\xBF[Global]\r\nVersion = 612\r\nCurrentTheme = SilkTheme.zip\r\n\r\n";
  const std::string tail = "\r\n[Editor]\r\nFontSize = 10\r\n";
  // The second button has an external icon and a tool of its own, so neither of these alone may
  // mark a button as ours.
  const std::string users = Item(1, "Menu:New", "Menu:New") + Item(2, "External:C:\\mes icônes\\a.png", "Tool:Mien");
  // Both texts are the same in each row except the separator one, where ItemCount falls from 3 to
  // 2.
  const struct {
    const char* name;
    std::string before, after;
  } rows[] = {
      {"the IDE's form", head + "[ToolbarNew]\r\nItemCount = 2\r\n" + users + tail,
       head + "[ToolbarNew]\r\nItemCount = 2\r\n" + users + tail},
      // The installation added none after it: the file cannot tell, and a separator at the end
      // shows nothing.
      {"its last item a separator: taken for the installation's",
       head + "[ToolbarNew]\r\nItemCount = 3\r\n" + users + Item(3, "Separator", "") + tail,
       head + "[ToolbarNew]\r\nItemCount = 2\r\n" + users + tail},
      {"LF, no line end at the end",
       "[ToolbarNew]\nItemCount = 1\n" + Item(1, "Menu:Run", "Menu:Run", "\n") + "Icon_60 = à la main\n; fin",
       "[ToolbarNew]\nItemCount = 1\n" + Item(1, "Menu:Run", "Menu:Run", "\n") + "Icon_60 = à la main\n; fin"},
      {"comment and key of its own in the group",
       head + "[ToolbarNew]\r\n; les miens\r\nItemCount = 2\r\n" + users + "Autre = 1\r\n" + tail,
       head + "[ToolbarNew]\r\n; les miens\r\nItemCount = 2\r\n" + users + "Autre = 1\r\n" + tail},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string installed = Installed(row.before);
    // Without this, an installation that changed nothing would let the round trip pass for no
    // reason.
    ASSERT_NE(installed, row.before);
    const ToolbarRemoval removal = Removed(installed);
    // Buttons only: the row that also loses a separator still counts 7.
    EXPECT_EQ(removal.removed, 7u);
    EXPECT_EQ(removal.text, row.after);
    EXPECT_EQ(Installed(removal.text), Installed(row.after)) << "installing again gives the same file";
    EXPECT_EQ(Removed(removal.text).removed, 0u) << "nothing of ours left";
  }
}

// Nine items become four: 3, 6 and 7 run our tools and go, as do two of the three separators,
// leaving one between Menu:Save and Menu:Kill. The rest are numbered again without gaps, so
// Menu:Kill moves from 9 to 4.
TEST(RemoveToolbarButtons, TheUsersButtonsBeforeBetweenAndAfterOursKeepTheirOrder) {
  const std::string e = "External:" + kFolder;
  const std::string before = "[ToolbarNew]\r\nItemCount = 9\r\n" + Item(1, "Menu:New", "Menu:New") +
                             Item(2, "Separator", "") + Item(3, e + "ferrovane-16.png", "Tool:Ferrovane") +
                             Item(4, "Menu:Save", "Tool:Mien") + Item(5, "Separator", "") +
                             Item(6, e + "git-push-16.png", "Tool:Git - Pousser") +
                             Item(7, "Menu:Run", "Tool:Git - Branches") + Item(8, "Separator", "") +
                             Item(9, "Menu:Kill", "Menu:Kill") + "\r\n[Editor]\r\n";
  const ToolbarRemoval removal = Removed(before);
  EXPECT_EQ(removal.removed, 3u) << "a button of the user's that runs one of our tools goes with it";
  EXPECT_EQ(removal.text, "[ToolbarNew]\r\nItemCount = 4\r\n" + Item(1, "Menu:New", "Menu:New") +
                              Item(2, "Menu:Save", "Tool:Mien") + Item(3, "Separator", "") +
                              Item(4, "Menu:Kill", "Menu:Kill") + "\r\n[Editor]\r\n");
}

TEST(RemoveToolbarButtons, NothingWithoutOursOrWithoutTheGroup) {
  EXPECT_EQ(Removed("[ToolbarNew]\r\nItemCount = 1\r\n" + Item(1, "Menu:New", "Menu:New")).removed, 0u);
  EXPECT_EQ(Removed("[Toolbar]\r\nItemCount = 1\r\n" + Item(1, "x", "Tool:Ferrovane")).removed, 0u)
      << "the old group is never ours";
  // ItemCount claims far more items than the text holds; nothing is removed then, not even item 1,
  // whose action is ours.
  EXPECT_EQ(Removed("[ToolbarNew]\r\nItemCount = 5000\r\n" + Item(1, "x", "Tool:Ferrovane")).removed, 0u);
  EXPECT_EQ(Removed("").removed, 0u);
}

TEST(ResetThemeChoice, OnlyWhenTheIdeChoseOurs) {
  // The name matches whatever its case, and only the value is replaced: the two blanks before it
  // stay.
  EXPECT_EQ(ResetThemeChoice("[Global]\r\nVersion = 612\r\nCurrentTheme =  larkspire.ZIP\r\n[X]\r\n", kOurThemeName,
                             kIdeDefaultTheme),
            "[Global]\r\nVersion = 612\r\nCurrentTheme =  SilkTheme.zip\r\n[X]\r\n");
  EXPECT_EQ(ResetThemeChoice("[Global]\r\nCurrentTheme = Autre.zip\r\n", kOurThemeName, kIdeDefaultTheme),
            std::nullopt);
  // The right key and name, but outside [Global]: no new text is given.
  EXPECT_EQ(ResetThemeChoice("[Editor]\r\nCurrentTheme = Larkspire.zip\r\n", kOurThemeName, kIdeDefaultTheme),
            std::nullopt);
}

TEST(UninstallationText, OneLineEachOrNothingInstalled) {
  EXPECT_EQ(UninstallationText({}), "Rien de Ferrovane n’était installé dans cet IDE.");
  // Lines are joined by a newline, with none after the last.
  EXPECT_EQ(UninstallationText({ToolsRemovedLine("C:\\t\\Tools.prefs", 9), ButtonsRemovedLine("C:\\t\\PureBasic.prefs", 7),
                                ThemeRemovedLine("C:\\PB\\Themes\\Larkspire.zip")}),
            "- Outils retirés de : C:\\t\\Tools.prefs (9)\n- Boutons retirés de : C:\\t\\PureBasic.prefs (7)\n"
            "- Thème retiré : C:\\PB\\Themes\\Larkspire.zip");
}

}  // namespace
}  // namespace ferrovane
