#include "ui/main_window_layout.h"

#include <gtest/gtest.h>

#include <set>

namespace ferrovane {
namespace {

using Lines = std::vector<std::string>;

// Numbers are what events are dispatched on: each control has its own, in its window's range.
TEST(MainWindowLayout, ControlNumbersAreUniqueAndInRange) {
  std::set<int> main;
  for (const auto& c : kMainWindowControls) {
    EXPECT_TRUE(main.insert(c.number).second) << c.name;
    EXPECT_TRUE(c.number >= 10 && c.number <= 26) << c.name;
  }
  for (const auto& t : kMainWindowToolTips) EXPECT_EQ(main.count(t.number), 1u) << t.text;
}

TEST(MainWindowRules, StatusListLinesSkipBlankFieldsOnly) {
  EXPECT_EQ(StatusListLines(""), Lines{});
  EXPECT_EQ(StatusListLines(" M a.txt\n?? b c\n"), (Lines{" M a.txt", "?? b c"}));
  EXPECT_EQ(StatusListLines("   \n\nx\n  \n"), Lines{"x"});
  EXPECT_EQ(StatusListLines("\t\n"), Lines{"\t"});  // a tab is no blank
  EXPECT_EQ(StatusListLines("last without end"), Lines{"last without end"});
}

TEST(MainWindowRules, StatusListLinesAreTheSameInUtf16) {
  std::vector<std::u16string> wide;
  ForEachStatusListLine(std::u16string_view(u" M \u00e9t\u00e9.pb\n   \n\t\n?? x"),
                        [&wide](std::u16string_view line) { wide.emplace_back(line); });
  EXPECT_EQ(wide, (std::vector<std::u16string>{u" M \u00e9t\u00e9.pb", u"\t", u"?? x"}));
}

TEST(MainWindowRules, OnlySpacesMakeABlankMessage) {
  EXPECT_TRUE(IsBlankCommitMessage(""));
  EXPECT_TRUE(IsBlankCommitMessage("   "));
  EXPECT_FALSE(IsBlankCommitMessage("\t"));
  EXPECT_FALSE(IsBlankCommitMessage("  fix  "));
}

}  // namespace
}  // namespace ferrovane
