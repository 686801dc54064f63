/*
 * Checks how a diff line is turned into the text shown, with its gutter of line numbers, and how a
 * path is read from a status line.
 */
#include "ui/diff_lines.h"

#include <gtest/gtest.h>

#include "ui/diff_window.h"

namespace ferrovane {
namespace {

// A tab fills up to the next multiple of four: the first gives four blanks, ab reaches column 6,
// and the second tab adds two.
TEST(DiffShownText, TabsAtFourColumnsNoLineEndNulShownLongLinesCut) {
  EXPECT_EQ(ShownText<char32_t>(U"\tab\tc\r"), U"    ab  c");
  // The length is given because a view made from the literal alone would end at the NUL.
  EXPECT_EQ(ShownText<char32_t>(std::u32string_view(U"a\0b", 3)), U"a\u2400b");
  const std::u32string exact(kLongestShownLine, U'x');
  EXPECT_EQ(ShownText<char32_t>(exact), exact) << "a line of exactly the limit stays whole";
  const std::u32string longer(kLongestShownLine + 5, U'x');
  EXPECT_EQ(ShownText<char32_t>(longer), exact + U"\u2026");
}

TEST(DiffShownText, GutterAndByteOrderMark) {
  // Zero leaves its column blank. A number wider than its six places isn't cut, so 1234567 makes
  // the gutter one longer.
  EXPECT_EQ(GutterText(12, 0), "    12        ");
  EXPECT_EQ(GutterText(0, 1234567), "       1234567 ");
  EXPECT_EQ(GutterText(0, 0).size(), kGutterColumns);
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBFx"), "x");
  EXPECT_EQ(WithoutByteOrderMark("x"), "x");
}

TEST(DiffWindowTexts, StatusLinePathsAndTheNoChangeBox) {
  EXPECT_EQ(PathOfStatusLine(" M a b.txt"), "a b.txt");
  EXPECT_EQ(PathOfStatusLine("?? dir/"), "dir/");
  EXPECT_EQ(PathOfStatusLine("R  old.txt -> new.txt"), "new.txt");
  // The arrow inside the quotes belongs to the old name and mustn't split the line.
  EXPECT_EQ(PathOfStatusLine("R  \"a -> b\" -> \"c\\\"d\""), "c\"d");
  EXPECT_EQ(PathOfStatusLine("?? \"tab\\there\\303\\251\""), "tab\there\xC3\xA9");
  EXPECT_EQ(PathOfStatusLine("??"), "");
  EXPECT_EQ(NoChangeText("main.pb"), "Aucun changement dans « main.pb » depuis le dernier commit.");
}

}  // namespace
}  // namespace ferrovane
