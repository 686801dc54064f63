#include "base/preference_text.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

TEST(HasUtf8Mark, OnlyTheThreeBytes) {
  EXPECT_TRUE(HasUtf8Mark("\xEF\xBB\xBFx"));
  EXPECT_FALSE(HasUtf8Mark("\xEF\xBB"));
  EXPECT_FALSE(HasUtf8Mark("[git]"));
}

TEST(PreferenceLines, RunsOfLineEndsOnlySeparate) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(PreferenceLines("a\r\n\r\nb\rc\n"), (V{"a", "b", "c"}));
  EXPECT_EQ(PreferenceLines("\n\n"), V{});
  EXPECT_EQ(TrimBlanksAndTabs(" \t k = v \t"), "k = v");
}

}  // namespace
}  // namespace ferrovane
