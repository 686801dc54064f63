/*
 * Checks how files whose changes touch only the IDE's option block are found: which paths qualify,
 * the git command that compares them with HEAD, and the reading of the patch it prints. The patch
 * reader learns where a file's block starts from a function the caller passes in.
 */
#include "git/ide_options_changes.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

TEST(IdeOptionsChanges, OnlyTheIdesSourcesHaveTheBlock) {
  for (const char* path : {"main.pb", "src/Aide.PBI", "fenêtre.pbf"}) EXPECT_TRUE(IsPureBasicSource(path)) << path;
  for (const char* path : {"main.pb.bak", "notes.txt", "pb", "a.p"}) EXPECT_FALSE(IsPureBasicSource(path)) << path;
}

TEST(IdeOptionsChanges, TheRunIsReadOnlyWithoutContextAndEachPathLiteralAfterTheEnd) {
  const GitCommand command = IdeOptionsDiffCommand({"main.pb", "mon dossier/a b.pbi"});
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(command.Args.rfind("--no-pager --no-optional-locks --literal-pathspecs ", 0), 0u) << command.Args;
  EXPECT_NE(command.Args.find(" diff-index -U0 --no-ext-diff --no-textconv --no-color HEAD -- \"main.pb\" "
                              "\"mon dossier/a b.pbi\""),
            std::string::npos)
      << command.Args;
}

// The patch of three files: a.pb changed in its block only (its block starts at line 10), b.pb
// also above it, c.pbi in a file without a block; d.pb deleted.
TEST(IdeOptionsChanges, AFileCountsWhenEveryHunkLiesInItsBlock) {
  const std::string patch =
      "diff --git a/a.pb b/a.pb\nindex 1..2 100644\n--- a/a.pb\n+++ b/a.pb\n"
      "@@ -11 +11 @@\n-; CursorPosition = 3\n+; CursorPosition = 7\n"
      "@@ -14,0 +15,2 @@\n+; Markers = 2\n+; EnableXP\n"
      "diff --git a/b.pb b/b.pb\n--- a/b.pb\n+++ b/b.pb\n"
      "@@ -2 +2 @@\n-a\n+b\n@@ -12 +12 @@\n-; Folding = 1\n+; Folding = 2\n"
      "diff --git a/c.pbi b/c.pbi\n--- a/c.pbi\n+++ b/c.pbi\n@@ -40 +40 @@\n-x\n+y\n"
      "diff --git a/d.pb b/d.pb\ndeleted file mode 100644\n--- a/d.pb\n+++ /dev/null\n@@ -1,20 +0,0 @@\n-x\n"
      "diff --git \"a/\\303\\251t\\303\\251.pb\" \"b/\\303\\251t\\303\\251.pb\"\n--- \"a/\\303\\251t\\303\\251.pb\"\n"
      "+++ \"b/\\303\\251t\\303\\251.pb\"\n@@ -30 +30 @@\n-; FirstLine = 1\n+; FirstLine = 5\n";
  // 0 means no block. Taken as a line number it would let c.pbi in, since 40 is greater than 0.
  const auto blockStart = [](const std::string& path) -> uint32_t {
    if (path == "a.pb" || path == "b.pb") return 10;
    if (path == "été.pb") return 25;
    return 0;
  };
  EXPECT_EQ(PathsChangedInIdeOptionsOnly(patch, blockStart), (std::vector<std::string>{"a.pb", "été.pb"}));
  EXPECT_TRUE(PathsChangedInIdeOptionsOnly("", blockStart).empty());
}

}  // namespace
}  // namespace ferrovane
