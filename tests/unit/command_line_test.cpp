/*
 * Follows a command line from raw text to a run mode: ProgramParameters splits it and drops the
 * program name, ParseParameters turns the words into options, and ChooseRunMode picks one mode
 * from the words and the options together. Quoting matters only in the splitting test, since the
 * option tests start from ready-made words. Both arguments of ChooseRunMode must come from the
 * same word list.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

using Words = std::vector<std::string>;

TEST(CommandLineWords, SplitAtBlanksOutsideQuotesAndDropEveryQuote) {
  // The backslash before the last quote does not escape it: the quote still closes, and the folder
  // keeps its trailing backslash.
  EXPECT_EQ(ProgramParameters("\"C:\\Program Files\\F\\Ferrovane.exe\" --project \"C:\\Work\\My Proj\\\""),
            (Words{"--project", "C:\\Work\\My Proj\\"}));
  // A run of blanks separates once, and blanks at the end add no empty word.
  EXPECT_EQ(ProgramParameters("F.exe   a\tb  "), (Words{"a", "b"}));
  // A quoted empty text is still a word; without it --remote would take x as its value.
  EXPECT_EQ(ProgramParameters("F.exe --remote \"\" x"), (Words{"--remote", "", "x"}));
  // Quotes inside a word join its parts. The one after the backslash opens a stretch that the end
  // of the text closes, leaving \e.
  EXPECT_EQ(ProgramParameters("F.exe a\"b c\"d \\\"e"), (Words{"ab cd", "\\e"}));
  EXPECT_EQ(ProgramParameters("F.exe"), Words{});
  EXPECT_EQ(ProgramParameters(""), Words{});
  EXPECT_EQ(SplitCommandLineWords("\"C:\\a b\\F.exe\" -x"), (Words{"C:\\a b\\F.exe", "-x"}));
}

TEST(CommandLineOptions, OptionsMatchWithoutCaseAndValuesKeepTheirs) {
  const auto o = ParseParameters({"--STATUS", "--Remote", "UpStream", "--branch", "Dev"});
  EXPECT_TRUE(o.Status);
  EXPECT_FALSE(o.Interactive);
  EXPECT_EQ(o.Remote, "UpStream");
  EXPECT_EQ(o.Branch, "Dev");
}

// The word after --commit becomes the message even when it looks like an option, and it then acts
// as that option too.
TEST(CommandLineOptions, AValueIsTheNextWordWhichIsStillLookedAtItself) {
  const auto o = ParseParameters({"--commit", "--push"});
  EXPECT_TRUE(o.Commit);
  EXPECT_EQ(o.Message, "--push");
  EXPECT_TRUE(o.Push);
}

TEST(CommandLineOptions, AskMessageIsASwitchBesideCommitThatTakesNoValue) {
  // The empty word fills the place of the message; without it the message would be
  // "--ask-message".
  auto o = ParseParameters({"--commit", "", "--ask-message", "--push", "--project", "C:\\p\\a.pb"});
  EXPECT_TRUE(o.Commit && o.AskMessage && o.Push);
  EXPECT_EQ(o.Message, "");
  EXPECT_EQ(o.Repo, "C:\\p\\a.pb");
  EXPECT_FALSE(o.Interactive);
  // Alone it chooses no operation, and takes no word as its value.
  o = ParseParameters({"--ask-message", "C:\\repo"});
  EXPECT_TRUE(o.AskMessage);
  EXPECT_TRUE(o.Interactive);
  EXPECT_EQ(o.Folder.word, "C:\\repo");
  EXPECT_FALSE(ParseParameters({"--commit", "x"}).AskMessage);
}

TEST(CommandLineOptions, AnOptionAsLastWordTakesNothing) {
  auto o = ParseParameters({"--repo", "a", "--repo"});
  // The last --repo has no value to take and must not clear the earlier one.
  EXPECT_EQ(o.Repo, "a");
  o = ParseParameters({"--commit"});
  // The switch itself still counts when its value is absent.
  EXPECT_TRUE(o.Commit);
  EXPECT_EQ(o.Message, "");
}

TEST(CommandLineOptions, LaterValuesReplaceAndRepoAndProjectShareAField) {
  const auto o = ParseParameters({"--repo", "C:\\one", "--project", "C:\\two\\p.pbp", "--remote", "a", "--remote", "b"});
  EXPECT_EQ(o.Repo, "C:\\two\\p.pbp");
  EXPECT_EQ(o.Remote, "b");
  // A folder and a remote choose no operation, so the run stays interactive.
  EXPECT_TRUE(o.Interactive);
}

// The flag follows the last of the two options that took a value, just as Repo does, so the pair
// stays consistent.
TEST(CommandLineOptions, RemembersWhetherRepoCameFromProject) {
  EXPECT_TRUE(ParseParameters({"--project", "C:\\a.pb"}).RepoIsProject);
  EXPECT_FALSE(ParseParameters({"--PROJECT", "C:\\a.pb", "--repo", "C:\\b"}).RepoIsProject);
  EXPECT_TRUE(ParseParameters({"--repo", "C:\\b", "--Project", "C:\\a.pb"}).RepoIsProject);
  // As the last word --project takes nothing, and Repo keeps where it came from.
  const auto o = ParseParameters({"--repo", "C:\\b", "--project"});
  EXPECT_EQ(o.Repo, "C:\\b");
  EXPECT_FALSE(o.RepoIsProject);
  EXPECT_FALSE(ParseParameters({}).RepoIsProject);
}

TEST(CommandLineOptions, UnknownWordsChangeNothing) {
  const auto o = ParseParameters({"--verbose", "plain", "-x"});
  EXPECT_TRUE(o.Interactive);
  EXPECT_FALSE(o.Status || o.Init || o.Commit || o.Push || o.Pull);
  EXPECT_EQ(o.Repo, "");
}

// The order of precedence is status, init, commit, push, pull, wherever the words stand.
// AskedCommit needs both --commit and --ask-message and ranks where commit does; FirstRun is for
// an empty word list.
TEST(RunModeChoice, FollowsTheSwitchOrder) {
  struct Case {
    Words parameters;
    RunMode mode;
  } cases[] = {
      {{}, RunMode::FirstRun},
      {{"--remote", "origin"}, RunMode::Window},
      {{"C:\\repo"}, RunMode::Window},
      {{"--init", "--status"}, RunMode::Status},
      {{"--pull", "--init"}, RunMode::Init},
      {{"--push", "--commit", "m"}, RunMode::Commit},
      {{"--pull", "--push"}, RunMode::Push},
      {{"--PULL"}, RunMode::Pull},
      {{"--commit", "", "--ask-message"}, RunMode::AskedCommit},
      {{"--Ask-Message", "--commit", "m", "--push"}, RunMode::AskedCommit},
      {{"--commit", "--ask-message"}, RunMode::AskedCommit},  // the message is "--ask-message"
      {{"--ask-message"}, RunMode::Window},
      {{"--ask-message", "--push"}, RunMode::Push},
      {{"--status", "--commit", "", "--ask-message"}, RunMode::Status},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseRunMode(c.parameters, ParseParameters(c.parameters)), c.mode)
        << ::testing::PrintToString(c.parameters);
  }
}

}  // namespace
}  // namespace ferrovane

namespace ferrovane {
namespace {

// Diff counts as an operation, so Interactive goes off, while --project still fills Repo and marks
// it as a project file.
TEST(CommandLineDiff, DiffWithTheProjectFileOpensTheDiffOfThatFile) {
  const std::vector<std::string> words{"--diff", "--project", "C:\\p\\main.pb"};
  const CommandLineOptions o = ParseParameters(words);
  EXPECT_TRUE(o.Diff);
  EXPECT_FALSE(o.Interactive);
  EXPECT_EQ(o.Repo, "C:\\p\\main.pb");
  EXPECT_TRUE(o.RepoIsProject);
  EXPECT_EQ(ChooseRunMode(words, o), RunMode::Diff);
}

}  // namespace
}  // namespace ferrovane
