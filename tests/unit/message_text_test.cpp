/*
 * Checks two ways of shortening a message: CutMessageText by UTF-16 length and KeepFirstLines by
 * number of lines.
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
  // The limit counts UTF-16 units but size() counts bytes, so 65534 units of é are 131068 bytes.
  EXPECT_EQ(CutMessageText(accented).size(), 65534u * 2);
  // A character outside the basic plane counts two units and is never split.
  const std::string clef = "\xF0\x9D\x84\x9E";
  std::string wide = std::string(65533, 'a') + clef + "b";
  // 65533 + 2 + 1 makes 65536 units, one too many. A cut at 65534 would fall inside the clef, so
  // the whole character goes and 65533 units remain.
  EXPECT_EQ(CutMessageText(wide), std::string(65533, 'a'));
}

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
  // The text has four lines, two of them empty; the first two are kept and two are counted as left
  // out.
  EXPECT_EQ(KeepFirstLines("a\n\n\nb", 2), "a\n\n… (2 lignes de plus)");
}

}  // namespace
}  // namespace ferrovane
