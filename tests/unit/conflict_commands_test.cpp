/*
 * Checks how a pull stopped by conflicts is read and resolved. Status output becomes a list of
 * conflicted files with their two-letter codes, and each code, together with the kind of stop,
 * decides both the words shown and the git command built. The kind of stop matters throughout
 * because git swaps ours and theirs in a rebase. The commands are compared as text and not run.
 */
#include "git/conflict_commands.h"
#include "git/conflict_markers.h"

#include <gtest/gtest.h>

#include "git/diff_model.h"

namespace ferrovane {
namespace {

// Entries that aren't conflicts, here M and R, are skipped and the others keep their order. The
// last path comes quoted by git, so its escapes must be decoded: \t is a tab and \303\251 the two
// bytes of é.
TEST(ConflictFiles, FromTheIndexEntriesInGitsOrder) {
  const std::string status = "UU a.txt\nM  b.txt\nR  old.txt -> new.txt\nDU sous dossier/é.pb\nAA \"q\\\"\\tx\\303\\251\"\n";
  EXPECT_EQ(ConflictFilesFrom(status),
            (std::vector<ConflictFile>{{"a.txt", "UU"}, {"sous dossier/é.pb", "DU"}, {"q\"\txé", "AA"}}));
  EXPECT_TRUE(ConflictFilesFrom("").empty());
  for (const char* code : {"DD", "AU", "UD", "UA", "DU", "AA", "UU"}) EXPECT_TRUE(IsConflictCode(code)) << code;
  for (const char* code : {"M ", " M", "??", "R ", "A "}) EXPECT_FALSE(IsConflictCode(code)) << code;
}

// rev-parse answers one path a line, in the order asked: the top level, then where git keeps
// what says a merge or a rebase goes on.
TEST(PullStopPaths, EachLineForWhatItNames) {
  const PullStopPaths paths =
      PullStopPathsFrom("C:/dépôt a\n.git/MERGE_HEAD\n.git/rebase-merge\nC:/ailleurs/.git/rebase-apply\n");
  EXPECT_TRUE(paths.found);
  EXPECT_EQ(paths.topLevel, "C:/dépôt a");
  EXPECT_EQ(paths.mergeHead, ".git/MERGE_HEAD");
  EXPECT_EQ(paths.rebaseMerge, ".git/rebase-merge");
  EXPECT_EQ(paths.rebaseApply, "C:/ailleurs/.git/rebase-apply");
  // With two of the four lines the result isn't found: the top level is kept, but the merge path
  // stays empty although its line was there.
  const PullStopPaths topOnly = PullStopPathsFrom("C:/d\n.git/MERGE_HEAD\n");
  EXPECT_FALSE(topOnly.found);
  EXPECT_EQ(topOnly.topLevel, "C:/d");
  EXPECT_EQ(topOnly.mergeHead, "");
  EXPECT_FALSE(PullStopPathsFrom("").found);
  EXPECT_EQ(PullStopPathsFrom("").topLevel, "");
}

// In a rebase git's ours is the remote's side: the words stay the user's.
TEST(ConflictSides, InTheUsersWordsWhateverGitCallsThem) {
  // The codes with two equal letters read the same in both columns; for DU and UD, and for AU and
  // UA, the rebase column holds the merge text of the other code.
  const struct {
    const char* code;
    const char* merge;
    const char* rebase;
  } cases[] = {
      {"UU", "modifié des deux côtés", "modifié des deux côtés"},
      {"AA", "ajouté des deux côtés", "ajouté des deux côtés"},
      {"DD", "supprimé des deux côtés", "supprimé des deux côtés"},
      {"DU", "supprimé chez vous, modifié à distance", "modifié chez vous, supprimé à distance"},
      {"UD", "modifié chez vous, supprimé à distance", "supprimé chez vous, modifié à distance"},
      {"AU", "ajouté chez vous", "ajouté à distance"},
      {"UA", "ajouté à distance", "ajouté chez vous"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SidesText(c.code, PullStop::Merge), c.merge) << c.code;
    EXPECT_EQ(SidesText(c.code, PullStop::Rebase), c.rebase) << c.code;
  }
  EXPECT_EQ(ConflictLineText({"a b.txt", "UU"}, PullStop::Merge, false), "a b.txt — modifié des deux côtés");
  EXPECT_EQ(ConflictLineText({"a b.txt", "UU"}, PullStop::Merge, true), "a b.txt — modifié des deux côtés (résolu)");
}

// In a merge the user's side is --ours, in a rebase --theirs. The brackets in the name would be a
// glob to git, so --literal-pathspecs makes it match that one file alone.
TEST(ConflictCommands, EachSideLiteralAndSwappedInARebase) {
  const ConflictFile both{"[ab].txt", "UU"};
  EXPECT_EQ(TakeSideCommand(both, Side::Mine, PullStop::Merge).Args, "--literal-pathspecs restore --ours -- \"[ab].txt\"");
  EXPECT_EQ(TakeSideCommand(both, Side::Remote, PullStop::Merge).Args,
            "--literal-pathspecs restore --theirs -- \"[ab].txt\"");
  EXPECT_EQ(TakeSideCommand(both, Side::Mine, PullStop::Rebase).Args,
            "--literal-pathspecs restore --theirs -- \"[ab].txt\"");
  EXPECT_EQ(TakeSideCommand(both, Side::Remote, PullStop::Rebase).Args,
            "--literal-pathspecs restore --ours -- \"[ab].txt\"");
  const ConflictFile deletedHere{"d.txt", "DU"};
  // DU means deleted by git's ours. In a merge that is the user, so taking the user's side removes
  // the file with rm, there being no version to restore; in a rebase the same code means the
  // remote deleted it.
  EXPECT_TRUE(TakeSideRemoves(deletedHere, Side::Mine, PullStop::Merge));
  EXPECT_FALSE(TakeSideRemoves(deletedHere, Side::Remote, PullStop::Merge));
  EXPECT_FALSE(TakeSideRemoves(deletedHere, Side::Mine, PullStop::Rebase));
  EXPECT_EQ(TakeSideCommand(deletedHere, Side::Mine, PullStop::Merge).Args, "--literal-pathspecs rm -q -- \"d.txt\"");
  // Without the literal option git would read :! as an exclusion and not as the start of a name.
  EXPECT_EQ(MarkResolvedCommand(":!x").Args, "--literal-pathspecs add -- \":!x\"");
  // With --no-edit git keeps the prepared merge message and opens no editor, which would leave the
  // call waiting.
  EXPECT_EQ(FinishCommand(PullStop::Merge).Args, "-c core.quotePath=false commit --no-edit");
  EXPECT_EQ(FinishCommand(PullStop::Rebase).Args, "rebase --continue");
  EXPECT_EQ(AbortCommand(PullStop::Merge).Args, "merge --abort");
  EXPECT_EQ(AbortCommand(PullStop::Rebase).Args, "rebase --abort");
  // These commands write the index, so a stop can leave its lock behind; the flag is set on all
  // three.
  for (const GitCommand& c : {FinishCommand(PullStop::Merge), AbortCommand(PullStop::Rebase), MarkResolvedCommand("a")})
    EXPECT_TRUE(c.StopMayRemoveIndexLock) << c.Args;
}

// The word CONFLICT in the report decides, whatever kind stands in brackets; a failure to find the
// remote ref is another matter.
TEST(ConflictMarkers, APullStoppedOnConflictsIsToldByGitsReport) {
  EXPECT_TRUE(IsStoppedOnConflicts("Auto-merging x.txt\nCONFLICT (content): Merge conflict in x.txt\n"));
  EXPECT_TRUE(IsStoppedOnConflicts("CONFLICT (modify/delete): d.txt deleted in HEAD and modified in 1a2b.\n"));
  EXPECT_FALSE(IsStoppedOnConflicts("fatal: couldn't find remote ref main\n"));
}

// A line of equals signs alone doesn't count, since plain text may hold one as an underline. The
// other two need seven signs at the start of the line and a blank after them.
TEST(ConflictMarkers, OnlyGitsMarkersAtTheStartOfALine) {
  EXPECT_TRUE(HoldsConflictMarkers("a\n<<<<<<< HEAD\nb\n=======\nc\n>>>>>>> 1a2b\n"));
  EXPECT_TRUE(HoldsConflictMarkers(">>>>>>> x\r\n"));
  EXPECT_FALSE(HoldsConflictMarkers("a\n=======\nb\n"));
  EXPECT_FALSE(HoldsConflictMarkers(" <<<<<<< not at the start\n"));
  EXPECT_FALSE(HoldsConflictMarkers("<<<<<<<no blank\n"));
  EXPECT_FALSE(HoldsConflictMarkers(""));
}

}  // namespace
}  // namespace ferrovane
