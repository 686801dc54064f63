/*
 * Pins how blanks, quotes and backslashes divide a command line into arguments.
 */
#include "base/argument_splitting.h"

#include <gtest/gtest.h>

using ferrovane::SplitArguments;
using ferrovane::SplitCommandLine;

TEST(ArgumentSplitting, SplitsByRunTimeRules) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitArguments(""), V{});
  EXPECT_EQ(SplitArguments("  a \t b  "), (V{"a", "b"}));
  EXPECT_EQ(SplitArguments("\"a b\" c"), (V{"a b", "c"}));
  EXPECT_EQ(SplitArguments("\"\" x"), (V{"", "x"}));
  EXPECT_EQ(SplitArguments("a\\\\\"b c\""), (V{"a\\b c"}));
  EXPECT_EQ(SplitArguments("a\\\"b"), (V{"a\"b"}));
  EXPECT_EQ(SplitArguments("a\\b\\\\ c"), (V{"a\\b\\\\", "c"}));
  EXPECT_EQ(SplitArguments("'%(x)'"), (V{"'%(x)'"}));
  EXPECT_EQ(SplitCommandLine("\"C:\\a b\\\"x.exe -y"), (V{"C:\\a b\\x.exe", "-y"}));
}
