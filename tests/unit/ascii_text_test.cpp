#include "base/ascii_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

namespace ferrovane {
namespace {

TEST(Trim, EachSetAtEachEnd) {
  struct Case {
    std::string_view text;
    std::string_view characters;
    TrimEnds ends;
    std::string_view trimmed;
  };
  const Case cases[] = {
      // A remote, a branch, a commit message typed in the main window: spaces only, tabs are text.
      {"  origin  ", kSpaces, TrimEnds::Both, "origin"},
      {"", kSpaces, TrimEnds::Both, ""},
      {"   ", kSpaces, TrimEnds::Both, ""},
      {"\t", kSpaces, TrimEnds::Both, "\t"},
      {"  fix  ", kSpaces, TrimEnds::Both, "fix"},
      {" a b ", kSpaces, TrimEnds::Both, "a b"},
      // A question's field, a line of a settings file: spaces and tabs.
      {" \t Zoé  ", kSpacesAndTabs, TrimEnds::Both, "Zoé"},
      {" \t ", kSpacesAndTabs, TrimEnds::Both, ""},
      {" \t k = v \t", kSpacesAndTabs, TrimEnds::Both, "k = v"},
      {" \t k \t", kSpacesAndTabs, TrimEnds::Start, "k \t"},
      {" \t k \t", kSpacesAndTabs, TrimEnds::End, " \t k"},
      {"\t\t", kSpacesAndTabs, TrimEnds::Start, ""},
      {"\t\t", kSpacesAndTabs, TrimEnds::End, ""},
      // git's output: the line ends at its end only, whatever else is there.
      {"abc\r\n\n", kLineEnds, TrimEnds::End, "abc"},
      {"\n", kLineEnds, TrimEnds::End, ""},
      {"abc ", kLineEnds, TrimEnds::End, "abc "},
      {"\na\nb\n", kLineEnds, TrimEnds::End, "\na\nb"},
      {"", kLineEnds, TrimEnds::End, ""},
      // A gitdir: line, spaces and line ends at its end.
      {"gitdir: x \r\n", kSpacesAndLineEnds, TrimEnds::End, "gitdir: x"},
      // The commit window's message: blank when only spaces, tabs and line ends.
      {" \t\r\n ", kSpacesTabsAndLineEnds, TrimEnds::Both, ""},
      {" \t\r\nfix\r\n", kSpacesTabsAndLineEnds, TrimEnds::Both, "fix"},
      // Nothing to trim: the text as it was.
      {"abc", kSpacesTabsAndLineEnds, TrimEnds::Both, "abc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Trim(c.text, c.characters, c.ends), c.trimmed) << '"' << c.text << "\" ends " << static_cast<int>(c.ends);
    EXPECT_EQ(Trim(std::string(c.text), c.characters, c.ends), c.trimmed) << '"' << c.text << '"';
  }
}

TEST(Trim, AViewStaysInItsTextAndAStringIsItsOwn) {
  const std::string text = "  name  ";
  const std::string_view view = Trim(std::string_view(text), kSpaces);
  EXPECT_EQ(view.data(), text.data() + 2);
  static_assert(std::is_same_v<decltype(Trim(text, kSpaces)), std::string>);
  static_assert(std::is_same_v<decltype(Trim(view, kSpaces)), std::string_view>);
}

}  // namespace
}  // namespace ferrovane
