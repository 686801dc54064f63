/*
 * Checks how text is shortened for a message box: by total UTF-16 units, by number of lines and by
 * length of each line. Cuts fall between characters, and the line cuts leave a visible trace.
 */
#include "base/message_text.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

TEST(MessageText, CutTo65534Utf16UnitsBeyond65535) {
  EXPECT_EQ(CutMessageText(std::string(65535, 'a')).size(), 65535u);
  EXPECT_EQ(CutMessageText(std::string(70000, 'a')).size(), 65534u);
  std::string accented;
  for (int i = 0; i < 70000; ++i) accented += "é";  // 2 bytes, 1 unit each
  EXPECT_EQ(CutMessageText(accented).size(), 65534u * 2);
  // A character outside the basic plane counts two units and is never split.
  const std::string clef = "\xF0\x9D\x84\x9E";
  // 65533 + 2 + 1 = 65536 units, one too many. Cutting at 65534 would split the clef, so it goes
  // entirely and 65533 remain.
  std::string wide = std::string(65533, 'a') + clef + "b";
  EXPECT_EQ(CutMessageText(wide), std::string(65533, 'a'));
}

// Numbers from one to the other, one per line, with no line end after the last; an added one would
// count as another line.
std::string Lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) {
    if (i > from) text += '\n';
    text += std::to_string(i);
  }
  return text;
}

TEST(MessageText, AtMostFortyLinesThenHowManyWereLeftOut) {
  EXPECT_EQ(KeepFirstLines(""), "");
  EXPECT_EQ(KeepFirstLines(Lines(1, 40)), Lines(1, 40));
  EXPECT_EQ(KeepFirstLines(Lines(1, 41)), Lines(1, 40) + "\n… (1 ligne de plus)");
  EXPECT_EQ(KeepFirstLines(Lines(1, 302)), Lines(1, 40) + "\n… (262 lignes de plus)");
  EXPECT_EQ(KeepFirstLines(Lines(1, 40) + "\n"), Lines(1, 40) + "\n… (1 ligne de plus)") << "an empty last line counts";
  // Four lines, two of them empty: "a" and the first empty one are kept, two are left out.
  EXPECT_EQ(KeepFirstLines("a\n\n\nb", 2), "a\n\n… (2 lignes de plus)");
}

TEST(MessageText, ALineOfMoreThan300CharactersIsCutThereWithAnEllipsis) {
  EXPECT_EQ(CutLongLines(std::string(300, 'x')), std::string(300, 'x'));
  EXPECT_EQ(CutLongLines(std::string(2000, 'x')), std::string(300, 'x') + "…");
  EXPECT_EQ(CutLongLines("ab\n" + std::string(301, 'y') + "\ncd"), "ab\n" + std::string(300, 'y') + "…\ncd")
      << "each line on its own, the others as they are";
  std::string accented;
  for (int i = 0; i < 400; ++i) accented += "é";
  std::string first300;
  for (int i = 0; i < 300; ++i) first300 += "é";
  EXPECT_EQ(CutLongLines(accented), first300 + "…") << "characters, not bytes";
  EXPECT_EQ(CutLongLines("abcd", 2), "ab…");
  EXPECT_EQ(CutLongLines("", 2), "");
  // Within the lines a box keeps, and the count of those left out still told.
  const std::string text = std::string(2000, 'z') + "\n" + Lines(2, 50);
  // The long first line is cut yet still counts as one: 50 - 40 = 10 left out.
  EXPECT_EQ(KeepFirstLines(text), std::string(300, 'z') + "…\n" + Lines(2, 40) + "\n… (10 lignes de plus)");
}

}  // namespace
}  // namespace ferrovane
