/*
 * Checks the offer to merge when git refuses a pull because both sides have commits: recognising
 * the refusal, building the merging pull, and the question put to the user.
 */
#include "git/divergent_pull.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

// A failed fast-forward or a merge conflict isn't this refusal, since there a pull mode was
// already in force.
TEST(DivergentPull, IsGitsRefusalToPullWithoutAMode) {
  EXPECT_TRUE(IsDivergentPull("hint: You have divergent branches and need to specify how to reconcile them.\n"
                              "hint: ...\nfatal: Need to specify how to reconcile divergent branches.\n"));
  EXPECT_FALSE(IsDivergentPull("fatal: Not possible to fast-forward, aborting.\n"));
  EXPECT_FALSE(IsDivergentPull("CONFLICT (content): Merge conflict in a.txt\n"));
  EXPECT_FALSE(IsDivergentPull(""));
}

TEST(DivergentPull, TheMergeIsThePullWithNoRebase) {
  const GitCommand pull = PullCommand(" origin ", "essai");
  const GitCommand merge = MergingPullCommand(" origin ", "essai");
  // The remote and the branch are trimmed and quoted; when both are empty they are left out, and
  // git falls back on the branch's configured upstream.
  EXPECT_EQ(merge.Args, "-c core.quotePath=false pull --no-rebase \"origin\" \"essai\"");
  EXPECT_EQ(MergingPullCommand("", "").Args, "-c core.quotePath=false pull --no-rebase");
  // What the runner knows of it is the pull's: it writes the index, a stop says what a pull's does.
  EXPECT_EQ(merge.Verb, pull.Verb);
  EXPECT_EQ(merge.Title, "Git pull");
  EXPECT_TRUE(merge.StopMayRemoveIndexLock);
  EXPECT_EQ(merge.StoppedText, pull.StoppedText);
}

TEST(DivergentPull, TheTextsAreTheBoxes) {
  // Compares the characters, not the pointers, so any change to the wording has to be made here
  // too.
  EXPECT_STREQ(kDivergentPullQuestion,
               "Le dépôt distant et le vôtre ont chacun des commits.\nFusionner les commits distants dans les vôtres "
               "(merge) ?");
}

}  // namespace
}  // namespace ferrovane
