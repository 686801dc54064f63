/*
 * Checks the text side of branch handling without running git: the tab-separated listing becomes
 * BranchLine values and these become display lines, names become command arguments, and git's
 * messages become the French text shown to the user. Input and expected results are literal
 * strings, so a change of wording, separator or argument order fails here. The tests share no
 * state and need no order.
 */
#include "git/branch_commands.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

using Lines = std::vector<std::string>;

// The fields are mark, name, tracking, date and subject. Only the first four tabs separate, so
// "first\tpart" stays one subject.
TEST(BranchLines, FromGitsFieldsWithTheSubjectLastTabsAndAll) {
  // Four lines give three entries: the last has an empty name and is dropped. "gone" carries no
  // numbers, so both counts stay 0.
  const std::string output =
      "*\tmain\tahead 2, behind 1\t2027-01-04 12:00\tfirst\tpart\n"
      " \tessai\t\t2027-01-03 09:30\tidea\n"
      " \told\tgone\t2027-01-02 08:00\t\n"
      " \t\t\t\t\n";
  const std::vector<BranchLine> lines = BranchLinesFrom(output);
  // An ASSERT, because the lines below index the vector and must not run on a shorter one.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (BranchLine{"main", true, 2, 1, "2027-01-04 12:00", "first\tpart"}));
  EXPECT_EQ(lines[1], (BranchLine{"essai", false, 0, 0, "2027-01-03 09:30", "idea"}));
  EXPECT_EQ(lines[2], (BranchLine{"old", false, 0, 0, "2027-01-02 08:00", ""}));
  EXPECT_EQ(BranchLinesFrom(" \tx\tbehind 12\t\t\n")[0].behind, 12);
}

// A zero count is left out with its arrow, an empty subject goes with its dash, and an empty date
// is shown as "aucun commit".
TEST(BranchLines, AsTheListShowsThem) {
  EXPECT_EQ(BranchLineText({"main", true, 2, 1, "2027-01-04 12:00", "first"}),
            "main (actuelle) — ↑2 ↓1 — 2027-01-04 12:00 — first");
  EXPECT_EQ(BranchLineText({"essai", false, 0, 3, "2027-01-03 09:30", "idea"}), "essai — ↓3 — 2027-01-03 09:30 — idea");
  EXPECT_EQ(BranchLineText({"f", false, 1, 0, "2027-01-03 09:30", ""}), "f — ↑1 — 2027-01-03 09:30");
  EXPECT_EQ(BranchLineText({"main", true, 0, 0, "", ""}), "main (actuelle) — aucun commit");
}

TEST(BranchCommands, NamesNeverReadAsOptionsAndNothingForced) {
  // Quotes alone would not stop git from reading -f as an option; --end-of-options does.
  // --no-guess keeps git from creating a local branch out of a remote one of the same name.
  EXPECT_EQ(SwitchCommand("-f").Args, "switch --no-guess --end-of-options \"-f\"");
  EXPECT_EQ(SwitchCommand("a b").Args, "switch --no-guess --end-of-options \"a b\"");
  // A switch writes the index under index.lock, which a stopped git can leave behind.
  EXPECT_TRUE(SwitchCommand("x").StopMayRemoveIndexLock);
  EXPECT_EQ(SwitchCommand("x").Title, kSwitchTitle);
  EXPECT_EQ(CreateBranchCommand("f.txt").Args, "switch -c \"f.txt\"");
  // Small -d makes git refuse an unmerged branch, where -D would delete it.
  EXPECT_EQ(DeleteBranchCommand("essai").Args, "branch -d --end-of-options \"essai\"");
  EXPECT_EQ(DeleteBranchCommand("essai").Title, kBranchTitle);
}

TEST(BranchNameCorrection, OnlyForBlanksAndForbiddenCharacters) {
  EXPECT_EQ(CorrectedBranchName("ma branche"), "ma-branche");
  // Outer spaces are trimmed first, then each inner blank becomes its own hyphen, so two blanks
  // give two hyphens.
  EXPECT_EQ(CorrectedBranchName(" ma  branche "), "ma--branche");
  EXPECT_EQ(CorrectedBranchName("a:b?c*d[e\\f~g^h"), "a-b-c-d-e-f-g-h");
  EXPECT_EQ(CorrectedBranchName("tab\there"), "tab-here");
  for (const char* name : {"essai", "f.txt", "café", "feat/ok"}) EXPECT_EQ(CorrectedBranchName(name), std::nullopt) << name;
  // No correction is offered when replacing characters cannot cure the name: "a b..c" would still
  // hold "..". The result is the same nullopt as for a good name, so it does not tell the two
  // apart.
  for (const char* name : {"-f", "@", "a..b", "x.lock", "+x", "-a b", "", "   ", "a b..c"})
    EXPECT_EQ(CorrectedBranchName(name), std::nullopt) << name;
  EXPECT_EQ(CorrectionQuestion("ma branche", "ma-branche"),
            "« ma branche » n’est pas un nom de branche valide. Utiliser « ma-branche » ?");
}

TEST(SwitchRefusal, TheFilesGitNamesAndTheTextOfTheBox) {
  const std::string errors =
      "error: Your local changes to the following files would be overwritten by checkout:\n"
      "\tf.txt\n\tsous dossier/é.pb\n"
      "Please commit your changes or stash them before you switch branches.\nAborting\n";
  // The tab-indented lines are the files; the heading and the advice around them are skipped, and
  // a blank inside a path survives.
  EXPECT_EQ(OverwrittenFiles(errors), (Lines{"f.txt", "sous dossier/é.pb"}));
  EXPECT_EQ(OverwrittenFiles("error: The following untracked working tree files would be overwritten by checkout:\n"
                             "\tnew.txt\nPlease move or remove them before you switch branches.\n"),
            Lines{"new.txt"});
  EXPECT_EQ(OverwrittenFiles("fatal: invalid reference: x\n"), Lines{});
  EXPECT_EQ(OverwrittenText({"f.txt", "g.txt"}),
            "Vos modifications de ces fichiers seraient écrasées :\nf.txt\ng.txt\n\nValidez-les d’abord, puis changez de "
            "branche.");
}

TEST(SwitchCarriedAlong, CountedFromGitsLinesAndSaid) {
  // Lines with a status letter and a tab count; git's sentence about the upstream does not.
  EXPECT_EQ(CarriedAlongCount("M\ta.txt\nD\tb.txt\nA\tc d.txt\n"), 3u);
  EXPECT_EQ(CarriedAlongCount("Your branch is up to date with 'origin/main'.\n"), 0u);
  EXPECT_EQ(CarriedAlongCount(""), 0u);
  EXPECT_EQ(CarriedAlongText(0, "essai"), "");
  EXPECT_EQ(CarriedAlongText(1, "essai"), "1 fichier modifié suit la branche « essai ».");
  EXPECT_EQ(CarriedAlongText(3, "essai"), "3 fichiers modifiés suivent la branche « essai ».");
}

TEST(BranchDeletion, TheQuestionAndTheLineAfterARefusal) {
  EXPECT_EQ(DeleteQuestion("essai"), "Supprimer la branche « essai » ?");
  EXPECT_EQ(NotMergedLine("essai"),
            "La branche « essai » n’est pas fusionnée dans la branche actuelle : elle est gardée.");
  EXPECT_TRUE(IsNotFullyMerged("error: the branch 'essai' is not fully merged.\n"));
  // Another failure of the deletion must not be reported as an unmerged branch.
  EXPECT_FALSE(IsNotFullyMerged("error: branch 'essai' not found.\n"));
}

}  // namespace
}  // namespace ferrovane
