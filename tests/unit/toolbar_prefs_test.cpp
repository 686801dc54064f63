/*
 * Checks how the IDE's preferences text gets our seven toolbar buttons while the user's own lines
 * stay as they are. AddToolbarButtons takes the text and the wanted buttons and gives the edited
 * text, or Outcome::Full when there is no room. An item is a pair of Icon_k and Action_k lines
 * under [ToolbarNew], and ItemCount has to agree with them. Edit asks for the buttons with kFolder
 * and size 16, and OurLines spells out the lines expected for those same values, so the two have
 * to change together.
 */
#include "integration/toolbar_prefs.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

// The blank and the accented letter put paths of that kind through the edits. The backslash at the
// end is needed, as picture names are joined straight onto it.
const std::string kFolder = "C:\\Outils\\Ferrovane é\\icones\\";

// The lines our seven buttons take as items first..first+6, each line ended by `end`; `count`
// of them from the first.
std::string OurLines(size_t first, const std::string& folder = kFolder, const std::string& end = "\r\n",
                     size_t count = 7) {
  // Both arrays are read with the same index, so entry i of each describes one button, in the
  // order OurToolbarButtons gives them.
  const char* pictures[] = {"ferrovane", "git-commit", "git-commit-push", "git-push", "git-pull", "git-diff",
                            "git-history"};
  const char* tools[] = {"Ferrovane", "Git - Valider tout", "Git - Valider et pousser", "Git - Pousser",
                         "Git - Tirer", "Git - Différences", "Git - Historique"};
  std::string lines;
  // Numbers run on from `first`: OurLines(4) writes items 4 to 10, and a count of 5 stops at item
  // 8, as an older installation left it.
  for (size_t i = 0; i < count; ++i) {
    const std::string k = std::to_string(first + i);
    lines += "Icon_" + k + " = External:" + folder + pictures[i] + "-16.png" + end;
    lines += "Action_" + k + " = Tool:" + tools[i] + end;
  }
  return lines;
}

// The marker cannot be mistaken for an edited text, which holds a [ToolbarNew] group.
std::string Edit(const std::string& text) {
  const ToolbarEdit edit = AddToolbarButtons(text, OurToolbarButtons(kFolder, 16));
  return edit.outcome == ToolbarEdit::Outcome::Full ? "<full>" : edit.text;
}

// The rows stand on both sides of each step: 119 still gives 16 and 120 gives 20, 143 gives 20 and
// 144 gives 24, 191 gives 24 and 192 gives 32. Below the first step and above the last one the
// size stays put.
TEST(ToolbarPictureSize, ByTheDisplaysDpi) {
  const std::pair<int, int> rows[] = {{72, 16}, {96, 16}, {119, 16}, {120, 20}, {143, 20},
                                      {144, 24}, {191, 24}, {192, 32}, {288, 32}};
  for (const auto& [dpi, size] : rows) EXPECT_EQ(ToolbarPictureSize(dpi), size) << dpi;
  EXPECT_EQ(OurToolbarButtons("D:\\i\\", 24)[3], (ToolbarItem{"External:D:\\i\\git-push-24.png", "Tool:Git - Pousser"}));
  // The counts in the test without a toolbar group rest on this number: 23 default items, a
  // separator and our 7 make 31.
  EXPECT_EQ(DefaultToolbar().size(), 23u);
  EXPECT_EQ(DefaultToolbar()[3], (ToolbarItem{"Separator", ""}));
  EXPECT_EQ(DefaultToolbar()[22], (ToolbarItem{"Menu:Kill", "Menu:Kill"}));
}

TEST(AddToolbarButtons, EditsOnlyTheToolbarGroupsLines) {
  // The text starts with the UTF-8 mark, which has to come through the edit in its place.
  const std::string head = "\xEF\xBB\xBF[Global]\r\nVersion = 612\r\nCurrentTheme = SilkTheme.zip\r\n\r\n";
  // The group ends with a blank line and a comment before [Editor]. New items must go directly
  // after the last item line, not after that comment.
  const std::string tail = "\r\n; les miens\r\n[Editor]\r\nFontSize = 10\r\n";
  const std::string users =
      "Icon_1 = Menu:New\r\nAction_1 = Menu:New\r\nIcon_2 = External:C:\\mes icônes\\a.png\r\n"
      "Action_2 = Tool:Formater\r\n";
  const std::string separator = "Icon_3 = Separator\r\nAction_3 = \r\n";
  // ItemCount follows from the items: 2 of the user's, a separator and 7 of ours make 10, and with
  // the separator already there 3 + 7 give the same. In "ItemCount  =3" the number alone is
  // replaced, so the user's spacing stays.
  struct Row {
    const char* name;
    std::string before, after;
  } rows[] = {
      {"a separator, then ours", head + "[ToolbarNew]\r\nItemCount = 2\r\n" + users + tail,
       head + "[ToolbarNew]\r\nItemCount = 10\r\n" + users + separator + OurLines(4) + tail},
      {"the last item a separator already", head + "[ToolbarNew]\r\nItemCount  =3\r\n" + users + separator + tail,
       head + "[ToolbarNew]\r\nItemCount  =10\r\n" + users + separator + OurLines(4) + tail},
      {"ours from another folder: updated in place",
       head + "[ToolbarNew]\r\nItemCount = 10\r\n" + users + separator + OurLines(4, "D:\\ancien\\") + tail,
       head + "[ToolbarNew]\r\nItemCount = 10\r\n" + users + separator + OurLines(4) + tail},
      {"an older installation's five: the new ones join them, no second separator",
       head + "[ToolbarNew]\r\nItemCount = 8\r\n" + users + separator + OurLines(4, kFolder, "\r\n", 5) + tail,
       head + "[ToolbarNew]\r\nItemCount = 10\r\n" + users + separator + OurLines(4) + tail},
      {"LF lines, no last line end", "[toolbarnew]\nItemCount = 1\n" + std::string("Icon_1 = Menu:New\nAction_1 = Menu:New"),
       "[toolbarnew]\nItemCount = 9\nIcon_1 = Menu:New\nAction_1 = Menu:New\nIcon_2 = Separator\nAction_2 = \n" +
           OurLines(3, kFolder, "\n")},
      {"only the old [Toolbar]: copied into a new group, itself left",
       head + "[Toolbar]\r\nItemCount = 1\r\nIcon_1 = Menu:Run\r\nAction_1 = Menu:Run\r\n",
       head + "[Toolbar]\r\nItemCount = 1\r\nIcon_1 = Menu:Run\r\nAction_1 = Menu:Run\r\n[ToolbarNew]\r\nItemCount = 9\r\n"
              "Icon_1 = Menu:Run\r\nAction_1 = Menu:Run\r\nIcon_2 = Separator\r\nAction_2 = \r\n" + OurLines(3)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Edit(row.before), row.after);
    // Our buttons are found again by their tool action, so the second run rewrites the same values
    // and adds neither items nor a separator.
    EXPECT_EQ(Edit(row.after), row.after) << "a second install gives the same bytes";
  }
}

// The default items are written out in full before ours, so the new group holds the usual toolbar
// plus our buttons instead of our buttons alone.
TEST(AddToolbarButtons, WithoutAnyGroupTheDefaultToolbarComesFirst) {
  const std::string after = Edit("[Global]\r\nVersion = 612\r\n");
  std::string expected = "[Global]\r\nVersion = 612\r\n[ToolbarNew]\r\nItemCount = 31\r\n";
  // Item numbers in the file start at 1, the vector's indexes at 0.
  for (size_t k = 1; k <= 23; ++k) {
    const ToolbarItem& item = DefaultToolbar()[k - 1];
    expected += "Icon_" + std::to_string(k) + " = " + item.icon + "\r\nAction_" + std::to_string(k) + " = " +
                item.action + "\r\n";
  }
  expected += "Icon_24 = Separator\r\nAction_24 = \r\n" + OurLines(25);
  EXPECT_EQ(after, expected);
}

TEST(AddToolbarButtons, AMissingKeyKeepsTheDefaultItemAndAMissingIconIsAdded) {
  // Items 1 and 2 are the default ones; item 3 runs our tool without a picture line. The others
  // join it, without a separator between ours.
  const std::string before = "[ToolbarNew]\r\nItemCount = 3\r\nAction_3 = Tool:Git - Pousser\r\n";
  const std::string e = "External:" + kFolder;
  // 3 items and the 6 buttons not yet there make 9. Item 3 already runs the push tool, so it gets
  // that button's picture, right after its Action line, and push is left out of the items added as
  // 4 to 9. Items 1 and 2 stay unwritten.
  EXPECT_EQ(Edit(before), "[ToolbarNew]\r\nItemCount = 9\r\nAction_3 = Tool:Git - Pousser\r\n"
                          "Icon_3 = " + e + "git-push-16.png\r\n"
                          "Icon_4 = " + e + "ferrovane-16.png\r\nAction_4 = Tool:Ferrovane\r\n"
                          "Icon_5 = " + e + "git-commit-16.png\r\nAction_5 = Tool:Git - Valider tout\r\n"
                          "Icon_6 = " + e + "git-commit-push-16.png\r\nAction_6 = Tool:Git - Valider et pousser\r\n"
                          "Icon_7 = " + e + "git-pull-16.png\r\nAction_7 = Tool:Git - Tirer\r\n"
                          "Icon_8 = " + e + "git-diff-16.png\r\nAction_8 = Tool:Git - Différences\r\n"
                          "Icon_9 = " + e + "git-history-16.png\r\nAction_9 = Tool:Git - Historique\r\n");
}

// Item 1 is a separator, so ours start at 2 without another one and 1 + 7 = 8. Item 3 lies beyond
// the old count, yet its Action line is there: it gets our value where it stands, since a second
// Action_3 further down would leave two values for one key. Only the Icon_3 line it lacks is
// added.
TEST(AddToolbarButtons, AKeyLeftBeyondTheItemCountGetsOurValueInPlace) {
  const std::string e = "External:" + kFolder;
  EXPECT_EQ(Edit("[ToolbarNew]\r\nItemCount = 1\r\nIcon_1 = Separator\r\nAction_1 =\r\nAction_3 = Menu:Kill\r\n"),
            "[ToolbarNew]\r\nItemCount = 8\r\nIcon_1 = Separator\r\nAction_1 =\r\nAction_3 = Tool:Git - Valider tout\r\n"
            "Icon_2 = " + e + "ferrovane-16.png\r\nAction_2 = Tool:Ferrovane\r\n"
            "Icon_3 = " + e + "git-commit-16.png\r\n"
            "Icon_4 = " + e + "git-commit-push-16.png\r\nAction_4 = Tool:Git - Valider et pousser\r\n"
            "Icon_5 = " + e + "git-push-16.png\r\nAction_5 = Tool:Git - Pousser\r\n"
            "Icon_6 = " + e + "git-pull-16.png\r\nAction_6 = Tool:Git - Tirer\r\n"
            "Icon_7 = " + e + "git-diff-16.png\r\nAction_7 = Tool:Git - Différences\r\n"
            "Icon_8 = " + e + "git-history-16.png\r\nAction_8 = Tool:Git - Historique\r\n");
}

// The key has to be in [Global] itself: a Version under [Other] does not count. Its value is not
// looked at, so an empty one will do.
TEST(IsIdePreferencesText, AGlobalGroupWithAVersion) {
  EXPECT_TRUE(IsIdePreferencesText("[Global]\r\nVersion = 612\r\n"));
  EXPECT_TRUE(IsIdePreferencesText("[Editor]\nX=1\n [global]\n version=\n"));
  EXPECT_FALSE(IsIdePreferencesText("[Global]\nCurrentTheme = SilkTheme.zip\n[Other]\nVersion = 612\n"));
  EXPECT_FALSE(IsIdePreferencesText(""));
}

// The buttons go in together or not at all, and the separator put before them takes one of the
// fifty places.
TEST(AddToolbarButtons, NoneWhenTheyDoNotFitInFiftyItems) {
  // Builds a toolbar of `count` items whose last one can be a separator, which decides whether the
  // edit needs to add its own.
  auto group = [](size_t count, bool lastIsSeparator) {
    std::string text = "[ToolbarNew]\r\nItemCount = " + std::to_string(count) + "\r\n";
    for (size_t k = 1; k <= count; ++k) {
      const bool separator = lastIsSeparator && k == count;
      text += "Icon_" + std::to_string(k) + " = " + (separator ? "Separator" : "Menu:Run") + "\r\nAction_" +
              std::to_string(k) + " = " + (separator ? "" : "Menu:Run") + "\r\n";
    }
    return text;
  };
  // 44 + 7 = 51 is too many even without a new separator, so the next row is refused as well.
  EXPECT_EQ(Edit(group(44, false)), "<full>");
  EXPECT_EQ(Edit(group(44, true)), "<full>");
  EXPECT_NE(Edit(group(43, true)), "<full>") << "43 + 7 = 50";
  EXPECT_NE(Edit(group(42, false)), "<full>") << "42 + a separator + 7 = 50";
  // 43 + a separator + 7 = 51, though the same count fits when its last item is a separator.
  EXPECT_EQ(Edit(group(43, false)), "<full>");
}

}  // namespace
}  // namespace ferrovane
