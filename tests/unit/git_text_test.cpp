#include "git/git_text.h"

#include <gtest/gtest.h>

#include "base/argument_quoting.h"
#include "tests/support/hostile_messages.h"
#include "base/argument_splitting.h"

namespace ferrovane {
namespace {

TEST(QuoteArgument, Forms) {
  EXPECT_EQ(QuoteArgument(""), "\"\"");
  EXPECT_EQ(QuoteArgument("fix bug"), "\"fix bug\"");
  EXPECT_EQ(QuoteArgument("say \"hi\""), "\"say \\\"hi\\\"\"");
  EXPECT_EQ(QuoteArgument("C:\\dir\\"), "\"C:\\dir\\\\\"");
  EXPECT_EQ(QuoteArgument("a\\b"), "\"a\\b\"");
  EXPECT_EQ(QuoteArgument("a\\\\\"b"), "\"a\\\\\\\\\\\"b\"");
}

// Whatever the message holds, git must receive exactly it, as one argument.
TEST(QuoteArgument, RoundTripsThroughTheRunTimeSplitting) {
  for (const char* message : testing::kHostileMessages) {
    const auto args = SplitArguments("commit -m " + QuoteArgument(message));
    ASSERT_EQ(args.size(), 3u) << message;
    EXPECT_EQ(args[2], message);
  }
}

TEST(ReplaceInvalidUtf8, KeepsValidTextAndReplacesEachBadSequence) {
  EXPECT_EQ(ReplaceInvalidUtf8("été ✓ 𝄞"), "été ✓ 𝄞");
  EXPECT_EQ(ReplaceInvalidUtf8("a\xE9z"), "a\xEF\xBF\xBDz");          // Latin-1 é
  EXPECT_EQ(ReplaceInvalidUtf8("\xC3"), "\xEF\xBF\xBD");              // cut short
  EXPECT_EQ(ReplaceInvalidUtf8("\xE2\x9C"), "\xEF\xBF\xBD");          // one unit for a prefix
  EXPECT_EQ(ReplaceInvalidUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong
  EXPECT_EQ(ReplaceInvalidUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // surrogate
  // A NUL would end the text in a box: it is replaced like a bad byte, wherever it stands.
  EXPECT_EQ(ReplaceInvalidUtf8(std::string("a\0b", 3)), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(ReplaceInvalidUtf8(std::string("0123456789\0abcdef\xC3\xA9", 19)), "0123456789\xEF\xBF\xBD" "abcdef\xC3\xA9");
}

}  // namespace
}  // namespace ferrovane
