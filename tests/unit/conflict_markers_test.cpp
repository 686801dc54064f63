/*
 * Checks the helpers that find unresolved conflicts before a commit: reading git's listing of
 * unmerged entries, looking for markers in a file's text, and wording the refusal. The paths git
 * gives are joined to a folder, which the last test covers by itself.
 */
#include "git/conflict_markers.h"
#include "git/git_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ferrovane {
namespace {

using namespace std::string_literals;

// Git lists one line per stage, up to three for a file, with a tab before the path. Three lines
// for the first file give one name, and a file with stage 2 alone is still named.
TEST(ConflictMarkers, TheUnmergedListingNamesEachFileOnceInGitsOrder) {
  const std::string output =
      "100644 aaa 1\tsrc/été [v2].pb\n"
      "100644 bbb 2\tsrc/été [v2].pb\n"
      "100644 ccc 3\tsrc/été [v2].pb\n"
      "100644 ddd 2\t../haut.txt\n"
      "100644 eee 3\t\"a\\\"b\\\\c\\tt\\303\\251\"\n";
  EXPECT_EQ(UnmergedPathsFrom(output), (std::vector<std::string>{"src/été [v2].pb", "../haut.txt", "a\"b\\c\tt\xC3\xA9"}));
  EXPECT_TRUE(UnmergedPathsFrom("").empty());
  EXPECT_TRUE(UnmergedPathsFrom("\n").empty());
}

// A blank must follow the seven signs: a name right after them or the line's end doesn't make a
// marker. A last line without a line end still counts.
TEST(ConflictMarkers, OnlyALineThatBeginsWithAnOpeningOrClosingMarkerCounts) {
  const struct {
    const char* text;
    bool holds;
  } cases[] = {
      {"<<<<<<< HEAD\nmine\n=======\ntheirs\n>>>>>>> abc\n", true},
      {"a\n<<<<<<< HEAD\n", true},
      {"a\r\n>>>>>>> origin/main\r\n", true},
      {">>>>>>> x", true},
      {"=======\n", false},
      {" <<<<<<< HEAD\n", false},
      {"<<<<<<<HEAD\n", false},
      {"; <<<<<<< in a comment\n", false},
      {"<<<<<<<\n", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HoldsConflictMarkers(c.text), c.holds) << c.text;
}

// AM and MM have two letters set and yet are ordinary states, so the pair must be looked up as a
// whole.
TEST(ConflictMarkers, TheUnmergedLettersAreGitsSeven) {
  for (const char* letters : {"DD", "AU", "UD", "UA", "DU", "AA", "UU"}) EXPECT_TRUE(IsUnmergedStatus(letters)) << letters;
  for (const char* letters : {"M ", " M", "A ", "D ", "R ", "??", "AM", "MM", ""}) EXPECT_FALSE(IsUnmergedStatus(letters)) << letters;
}

TEST(ConflictMarkers, TheRefusalNamesTheFilesOneALine) {
  EXPECT_EQ(UnresolvedConflictsText({"a.pb", "sous dossier/b.pb"}),
            "Des conflits ne sont pas résolus dans :\na.pb\nsous dossier/b.pb\n\n"
            "Retirez les marques <<<<<<<, ======= et >>>>>>> de ces fichiers, enregistrez-les, puis validez de nouveau.");
}

// Git's slashes become backslashes and a separator is added only when the folder doesn't end in
// one, of either kind. The .. stays in the path unresolved, and an empty folder leaves the path
// relative.
TEST(ConflictMarkers, AGitPathIsTakenInTheRunsFolder) {
  EXPECT_EQ(PathInFolder("C:\\dépôt", "src/a.pb"), "C:\\dépôt\\src\\a.pb");
  EXPECT_EQ(PathInFolder("C:\\dépôt\\", "../a.pb"), "C:\\dépôt\\..\\a.pb");
  EXPECT_EQ(PathInFolder("C:/x/", "a.pb"), "C:/x/a.pb");
  EXPECT_EQ(PathInFolder("", "a.pb"), "a.pb");
}

}  // namespace
}  // namespace ferrovane
