#include "git/line_collector.h"

#include <gtest/gtest.h>

#include <vector>

namespace ferrovane {
namespace {

// Standard output: chunks are fed as they arrive; a line waits for its end.
std::string CollectOutput(const std::vector<std::string>& chunks) {
  LineCollector c;
  for (const auto& chunk : chunks) c.Feed(chunk);
  return c.TakeText();
}

// Standard error: each read ends the line it stops in.
std::string CollectErrors(const std::vector<std::string>& reads) {
  LineCollector c;
  for (const auto& read : reads) {
    c.Feed(read);
    c.EndLine();
  }
  return c.TakeText();
}

TEST(LineCollector, LineRules) {
  struct Case {
    std::vector<std::string> chunks;
    std::string text;
  } cases[] = {
      {{"a\n\nb\n"}, "a\nb\n"},
      {{"a\r\nb\r\n"}, "a\nb\n"},
      {{"50%\r100%\n"}, "50%100%\n"},
      {{"last"}, "last\n"},
      {{""}, ""},
      {{"\n\r\n\n"}, ""},
      {{"par", "tial li", "ne\nnext"}, "partial line\nnext\n"},
      {{"a\r", "\nb"}, "a\nb\n"},
      {{"\xC3", "\xA9t\xC3\xA9\n"}, "été\n"},
      {{"bad \xFF byte\n"}, "bad \xEF\xBF\xBD byte\n"},
      {{"  blank kept at ends  \n"}, "  blank kept at ends  \n"},
  };
  for (const auto& c : cases) EXPECT_EQ(CollectOutput(c.chunks), c.text) << ::testing::PrintToString(c.chunks);
}

TEST(LineCollector, ErrorReadsEndTheirPartialLine) {
  EXPECT_EQ(CollectErrors({"warn", "ing: x\n"}), "warn\ning: x\n");
  EXPECT_EQ(CollectErrors({"a\n\n", "\nb\n"}), "a\nb\n");
  EXPECT_EQ(CollectErrors({"x\r", "\n"}), "x\n");
}

TEST(LineCollector, TakeTextEmptiesIt) {
  LineCollector c;
  c.Feed("a\n");
  EXPECT_EQ(c.TakeText(), "a\n");
  EXPECT_EQ(c.TakeText(), "");
}

// A reader taking lines as they come gets, piece by piece, exactly what TakeText would give.
TEST(LineCollector, CompleteLinesComeAsTheyArriveAndTheWaitingLineWaits) {
  LineCollector c;
  c.Feed("a\n\nb");
  EXPECT_EQ(c.TakeCompleteLines(), "a\n");
  c.Feed("c\xC3");
  EXPECT_EQ(c.TakeCompleteLines(), "");
  c.Feed("\xA9\nd");
  EXPECT_EQ(c.TakeCompleteLines(), "bc\xC3\xA9\n");
  EXPECT_EQ(c.TakeText(), "d\n");
}

}  // namespace
}  // namespace ferrovane
