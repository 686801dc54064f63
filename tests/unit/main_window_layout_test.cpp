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
    EXPECT_TRUE(c.number >= 10 && c.number <= 28) << c.name;
  }
  for (const auto& t : kMainWindowToolTips) EXPECT_EQ(main.count(t.number), 1u) << t.text;
}

// The lines the list gets, as the window takes them from git's text (UTF-16) and the commit
// window tells an empty status (UTF-8).
template <class Char>
std::vector<std::basic_string<Char>> ListLines(std::basic_string_view<Char> text) {
  std::vector<std::basic_string<Char>> lines;
  ForEachStatusListLine(text, [&lines](std::basic_string_view<Char> line) { lines.emplace_back(line); });
  return lines;
}

TEST(MainWindowRules, StatusListLinesSkipBlankFieldsOnly) {
  const struct {
    std::string_view text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {" M a.txt\n?? b c\n", {" M a.txt", "?? b c"}},
      {"   \n\nx\n  \n", {"x"}},
      {"\t\n", {"\t"}},  // a tab is no blank
      {"last without end", {"last without end"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ListLines(c.text), c.lines) << c.text;
  EXPECT_EQ(ListLines(std::u16string_view(u" M \u00e9t\u00e9.pb\n   \n\t\n?? x")),
            (std::vector<std::u16string>{u" M \u00e9t\u00e9.pb", u"\t", u"?? x"}));
}

}  // namespace
}  // namespace ferrovane
