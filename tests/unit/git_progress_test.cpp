/*
 * Covers what the progress window shows while git runs: the caption with verb and seconds, the
 * latest line of output, and the layout of the controls. LastLine is fed raw chunks that may stop
 * anywhere, even inside a character, and is asked for its text afterwards.
 */
#include "git/git_progress.h"

#include <gtest/gtest.h>

#include <vector>

namespace ferrovane {
namespace {

TEST(GitRunProgressText, VerbAndWholeSeconds) {
  EXPECT_EQ(GitRunProgressText("push", 3), "git push en cours… 3 s");
  EXPECT_EQ(GitRunProgressText("status", 1), "git status en cours… 1 s");
  EXPECT_EQ(GitRunProgressText("commit", 125), "git commit en cours… 125 s");
  EXPECT_EQ(GitRunProgressText("", 2), "git en cours… 2 s");
}

TEST(LastLine, TheLatestLineWithTextAsATerminalShowsIt) {
  // Blank lines do not displace the last text, and trailing blanks go while a leading tab stays. A
  // lone carriage return starts the line over, so "Writing 50%\\rWriting 100%" leaves "Writing
  // 100%".
  const struct {
    std::vector<const char*> chunks;
    const char* text;
  } cases[] = {
      {{}, ""},
      {{"one\ntwo\n"}, "two"},
      {{"one\n", "\n", "  \n"}, "one"},
      {{"one\ntw"}, "tw"},
      {{"one\ntw", "o\n"}, "two"},
      {{"one\n", "   "}, "one"},
      {{"remote: Counting objects:   1% (1/52)        \r", "remote: Counting objects:  50% (26/52)        \r"},
       "remote: Counting objects:  50% (26/52)"},
      {{"Writing 50%\rWriting 100%\r\n"}, "Writing 100%"},
      {{"line 1\r\n", "line 2\r\n", "\r\n"}, "line 2"},
      {{"a\n\n\nb\n\n"}, "b"},
      {{"t\xC3", "\xA9l\xC3\xA9\n"}, "télé"},
      {{"bad \xFF\n"}, "bad \xEF\xBF\xBD"},
      {{"\tindented \t\n"}, "\tindented"},
  };
  for (const auto& c : cases) {
    LastLine last;
    std::string fed;
    for (const char* chunk : c.chunks) {
      // State must carry over between chunks: "tw" then "o\\n" gives "two", and an é cut between
      // its two bytes comes out whole.
      last.Feed(chunk);
      fed += chunk;
    }
    EXPECT_EQ(last.Text(), c.text) << fed;
  }
}

TEST(LastLine, KeepsTheStartOfAVeryLongLine) {
  LastLine last;
  last.Feed(std::string(600, 'a'));
  last.Feed(std::string(600, 'b') + "\n");
  // The first 600 bytes already pass the limit of 512, so the b's, which continue the same line,
  // leave no trace.
  EXPECT_EQ(last.Text(), std::string(512, 'a'));
  last.Feed(std::string(700, 'c') + "\nd\n");
  EXPECT_EQ(last.Text(), "d");
  last.Feed(std::string(700, 'e') + "\n\n");
  // The empty line after the long one must not erase it.
  EXPECT_EQ(last.Text(), std::string(512, 'e'));
}

TEST(ProgressWindowLayout, ControlsInsideTheWindowAndOnlyTheButtonTakesTheFocus) {
  for (const ControlSpec& c : kProgressWindowControls) {
    EXPECT_GE(c.x, 0) << c.name;
    EXPECT_LE(c.x + c.width, kProgressWindowWidth) << c.name;
    EXPECT_LE(c.y + c.height, kProgressWindowHeight) << c.name;
    EXPECT_EQ(TakesFocus(c.kind), c.number == ProgressCancelButton) << c.name;
  }
  // The button has to stay last in the array for this check to reach it.
  EXPECT_STREQ(kProgressWindowControls.back().text, "Annuler");
  EXPECT_EQ(ProgressCancelButton, 2);  // IDCANCEL: Esc presses it
}

}  // namespace
}  // namespace ferrovane
