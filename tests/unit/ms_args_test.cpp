/*
 * Checks the test helper that splits a command line by the Microsoft run-time rules, with and
 * without a program name in front.
 */
#include "tests/support/ms_args.h"

#include <gtest/gtest.h>

using ferrovane::testing::SplitMsArguments;
using ferrovane::testing::SplitMsCommandLine;

TEST(MsArguments, SplitsByRunTimeRules) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitMsArguments(""), V{});
  EXPECT_EQ(SplitMsArguments("  a \t b  "), (V{"a", "b"}));
  EXPECT_EQ(SplitMsArguments("\"a b\" c"), (V{"a b", "c"}));
  EXPECT_EQ(SplitMsArguments("\"\" x"), (V{"", "x"}));
  // Two backslashes before a quote give one backslash, and the quote still opens, which keeps the
  // space.
  EXPECT_EQ(SplitMsArguments("a\\\\\"b c\""), (V{"a\\b c"}));
  EXPECT_EQ(SplitMsArguments("a\\\"b"), (V{"a\"b"}));
  EXPECT_EQ(SplitMsArguments("a\\b\\\\ c"), (V{"a\\b\\\\", "c"}));
  EXPECT_EQ(SplitMsArguments("'%(x)'"), (V{"'%(x)'"}));
  // In the program name a backslash does not escape the quote: the quoted part closes there and
  // x.exe is joined on.
  EXPECT_EQ(SplitMsCommandLine("\"C:\\a b\\\"x.exe -y"), (V{"C:\\a b\\x.exe", "-y"}));
}
