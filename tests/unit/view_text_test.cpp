/*
 * Checks how output fed in chunks is cut into lines: bytes kept as they come, an unfinished line
 * held back until End, a chosen separator, and a size cap.
 */
#include "git/view_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ferrovane {
namespace {

std::vector<std::string> Lines(const ViewText& text) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < text.Count(); ++i) lines.emplace_back(text.Line(i));
  return lines;
}

TEST(ViewText, KeepsEveryByteAndLineAsGitWroteThemAcrossChunks) {
  ViewText text;
  EXPECT_TRUE(text.Feed("a\r\n\nb"));
  EXPECT_EQ(Lines(text), (std::vector<std::string>{"a\r", ""})) << "a line waits for its end";
  // The length is given because the literal holds a NUL; the "b" still waiting is completed by
  // this chunk.
  EXPECT_TRUE(text.Feed(std::string("\0c\n\xE9\n", 5)));
  text.End();
  EXPECT_EQ(Lines(text), (std::vector<std::string>{"a\r", "", std::string("b\0c", 3), "\xE9"}));
}

TEST(ViewText, TheLastLineWithoutItsEndCountsAtTheEndOnly) {
  ViewText text;
  text.Feed("x\ny");
  EXPECT_EQ(text.Count(), 1u);
  text.End();
  // A second End adds no line.
  text.End();
  EXPECT_EQ(Lines(text), (std::vector<std::string>{"x", "y"}));
}

TEST(ViewText, NulSeparatedOutput) {
  ViewText text('\0');
  text.Feed(std::string("d/a\0d/b c\0", 10));
  text.End();
  EXPECT_EQ(Lines(text), (std::vector<std::string>{"d/a", "d/b c"}));
}

TEST(ViewText, AtTheCapTheTextEndsAtItsLastWholeLine) {
  ViewText text('\n', 9);
  EXPECT_TRUE(text.Feed("1234\n"));
  // 5 bytes are held and "5678\n" would make 10, over the cap of 9.
  EXPECT_FALSE(text.Feed("5678\n90"));
  EXPECT_FALSE(text.Feed("more\n"));
  text.End();
  EXPECT_EQ(Lines(text), (std::vector<std::string>{"1234"}));
}

}  // namespace
}  // namespace ferrovane
