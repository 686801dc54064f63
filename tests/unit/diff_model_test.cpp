/*
 * Checks the way from a patch to what the diff view shows. The text is fed in pieces, the shown
 * lines are taken from it with their old and new numbers, and the kind of change is then worded
 * from those lines plus facts the patch doesn't hold, such as sizes or an untracked source. The
 * later tests cover the status entry that chooses the source of the diff and the small texts
 * around it.
 */
#include "git/diff_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ferrovane {
namespace {

// The lines hold only indexes into the text, so the two are kept together and a shown line is read
// through text.Line.
struct Parsed {
  ViewText text;
  DiffLines lines;
};

// The patch fed in two pieces, cut inside a line, as a pipe may hand it over.
void Parse(Parsed& p, const std::string& patch) {
  const size_t half = patch.size() / 2;
  p.text.Feed(patch.substr(0, half));
  // Lines are taken after each piece, so the second call must carry on the numbering where the
  // first one stopped.
  p.lines.Take(p.text);
  p.text.Feed(patch.substr(half));
  p.text.End();
  p.lines.Take(p.text);
}

// Gives the sentence for a patch, or an empty string for an ordinary change that needs none.
std::string Kind(const std::string& patch, DiffFacts facts = {}) {
  Parsed p;
  Parse(p, patch);
  return KindOfChangeText(p.lines, facts);
}

const std::string kHeader = "diff --git a/f.txt b/f.txt\nindex 1111..2222 100644\n--- a/f.txt\n+++ b/f.txt\n";

TEST(DiffLines, ShowsHunksAndLinesWithTheirNumbersAndHidesTheHeaders) {
  Parsed p;
  Parse(p, kHeader + "@@ -2,3 +2,3 @@ x\n a\n-b\n+B\n+C\n c\n\\ No newline at end of file\n");
  ASSERT_EQ(p.lines.Count(), 7u);
  // Each entry is the line in the patch, its old number and its new number, where 0 means none.
  // The hunk starts at 2 on both sides: a is 2 and 2, the removed b is old 3, B and C are new 3
  // and 4, and c is then old 4 and new 5.
  const std::vector<std::vector<uint32_t>> expected{{4, 0, 0}, {5, 2, 2}, {6, 3, 0}, {7, 0, 3},
                                                    {8, 0, 4}, {9, 4, 5}, {10, 0, 0}};
  for (size_t i = 0; i < expected.size(); ++i) {
    const ShownLine& line = p.lines.At(i);
    EXPECT_EQ((std::vector<uint32_t>{line.line, line.oldNumber, line.newNumber}), expected[i]) << i;
  }
  EXPECT_EQ(KindOf(p.text.Line(p.lines.At(0).line)), ShownKind::Hunk);
  EXPECT_EQ(KindOf(p.text.Line(p.lines.At(2).line)), ShownKind::Removed);
  EXPECT_EQ(KindOf(p.text.Line(p.lines.At(3).line)), ShownKind::Added);
  EXPECT_EQ(KindOf(p.text.Line(p.lines.At(6).line)), ShownKind::Note);
  EXPECT_EQ(KindOfChangeText(p.lines, {}), "");
}

TEST(DiffLines, TheKindsOfChange) {
  struct Case {
    std::string patch;
    DiffFacts facts;
    std::string text;
  };
  // This patch has no file header, so only the source in the facts can tell that the file is new.
  DiffFacts untracked;
  untracked.source = DiffSource::Untracked;
  DiffFacts conflict;
  conflict.conflict = true;
  DiffFacts binary;
  // Git's line on binary files says only that they differ; the sizes in the text come from here.
  binary.oldSize = 8004;
  binary.newSize = 12;
  DiffFacts folder;
  folder.source = DiffSource::UntrackedFolder;
  folder.folderFiles = 3;
  DiffFacts ide;
  ide.ideOptionsOnly = true;
  // Line endings alone are reported only if the removed and added lines match one for one without
  // their CR: a changed letter, or two lines against one, gives no sentence. The folder has no
  // patch at all and is worded from its facts.
  const std::vector<Case> cases{
      {"diff --git a/n b/n\nnew file mode 100644\nindex 0..1\n--- /dev/null\n+++ b/n\n@@ -0,0 +1 @@\n+x\n", {}, kNewFileText},
      {"@@ -0,0 +1 @@\n+x\n", untracked, kNewFileText},
      {"diff --git a/n b/n\ndeleted file mode 100644\n--- a/n\n+++ /dev/null\n@@ -1 +0,0 @@\n-x\n", {}, kDeletedFileText},
      {"diff --git a/b b/b\nindex 1..2 100644\nBinary files a/b and b/b differ\n", binary,
       "Fichier binaire modifié (8004 octets → 12 octets)"},
      {"diff --git a/s b/s\nold mode 100644\nnew mode 100755\n", {},
       "Seul le mode du fichier change (100644 → 100755)."},
      {kHeader + "@@ -1,2 +1,2 @@\n-a\r\n-b\r\n+a\n+b\n", {}, kLineEndingsOnlyText},
      {kHeader + "@@ -1 +1 @@\n-a\n+a\r\n", {}, kLineEndingsOnlyText},
      {kHeader + "@@ -1 +1 @@\n-a\r\n+b\n", {}, ""},
      {kHeader + "@@ -1,2 +1 @@\n-a\r\n-b\r\n+a\n", {}, ""},
      {kHeader + "@@ -1,2 +1,6 @@\n a\n+<<<<<<< HEAD\n Y\n+=======\n+X\n+>>>>>>> x\n", conflict, kConflictText},
      {"", folder, "Dossier non suivi : 3 fichiers."},
      {"diff --git a/m b/m\nindex 1..2 160000\n--- a/m\n+++ b/m\n@@ -1 +1 @@\n-Subproject commit "
       "aaaa\n+Subproject commit bbbb-dirty\n", {}, "Sous-module : aaaa → bbbb-dirty"},
      {kHeader + "@@ -9 +9 @@\n-; CursorPosition = 1\n+; CursorPosition = 2\n", ide, kIdeOptionsOnlyText},
  };
  for (const Case& c : cases) EXPECT_EQ(Kind(c.patch, c.facts), c.text) << c.patch;
}

TEST(DiffLines, OnlyTheIdeOptionsChangeWhenTheFirstChangeLiesInTheBlock) {
  const std::string source = "a\nb\n; IDE Options = PureBasic 6.04\n; CursorPosition = 1\n; Folding = -\n";
  ASSERT_EQ(IdeOptionsBlockStart(source), 3u);
  EXPECT_EQ(IdeOptionsBlockStart("a\n; IDE Options = x\nb = 1\n"), 0u) << "code after it: no block";
  EXPECT_EQ(IdeOptionsBlockStart("a\n"), 0u);
  struct Case {
    std::string hunks;
    bool only;
  };
  // One change above the block is enough for false, even when another hunk lies inside it. In the
  // fourth case the removed c stood right above the block, where the next new line is already 3,
  // and it still counts as outside.
  const std::vector<Case> cases{
      {"@@ -2,4 +2,4 @@\n b\n ; IDE Options = PureBasic 6.04\n-; CursorPosition = 9\n+; CursorPosition = 1\n", true},
      {"@@ -3 +3 @@\n-; IDE Options = PureBasic 6.00\n+; IDE Options = PureBasic 6.04\n", true},
      {"@@ -1,2 +1,2 @@\n a\n-x\n+b\n@@ -4 +4 @@\n-; CursorPosition = 9\n+; CursorPosition = 1\n", false},
      {"@@ -1,3 +1,2 @@\n a\n b\n-c\n ; IDE Options = PureBasic 6.04\n", false},
      {"@@ -1,2 +1,3 @@\n a\n+c\n b\n", false},
  };
  for (const Case& c : cases) {
    Parsed p;
    Parse(p, kHeader + c.hunks);
    EXPECT_EQ(OnlyIdeOptionsChange(p.lines, 3), c.only) << c.hunks;
  }
}

// The fields end in NUL, so each string is built with its length; 14 is 7 + 1 for the branch line
// and 5 + 1 for the entry.
TEST(PathStatus, ReadsTheEntryAndTheBranchLine) {
  PathStatus s = PathStatusFrom(std::string("## main\0?? d/\0", 14));
  EXPECT_TRUE(s.found);
  EXPECT_FALSE(s.unborn);
  EXPECT_EQ(s.code, "??");
  EXPECT_EQ(s.path, "d/");
  // The slash at the end of the path is what sets a folder apart from an untracked file.
  EXPECT_EQ(SourceFor(s), DiffSource::UntrackedFolder);

  s = PathStatusFrom(std::string("## No commits yet on main\0A  [ab].txt\0", 38));
  EXPECT_TRUE(s.unborn);
  EXPECT_EQ(s.path, "[ab].txt");
  // Before the first commit there is nothing to compare with, so even an added file is shown like
  // an untracked one.
  EXPECT_EQ(SourceFor(s), DiffSource::Untracked);

  // In this form git puts the new name first and the old one in a field of its own, which mustn't
  // be read as another entry.
  s = PathStatusFrom(std::string("## main\0R  new name\0old\0", 24));
  EXPECT_EQ(s.path, "new name");
  EXPECT_EQ(SourceFor(s), DiffSource::Tracked);

  s = PathStatusFrom(std::string("## main\0UU f.txt\0", 17));
  EXPECT_TRUE(IsConflictCode(s.code));
  // The branch line without an entry means that the path has no change.
  EXPECT_EQ(SourceFor(PathStatusFrom(std::string("## main\0", 8))), DiffSource::None);
}

TEST(DiffTexts, SizesAndCounts) {
  // Both start at 1 so that the 0 expected for the old size proves that it was written.
  uint64_t a = 1, b = 1;
  ASSERT_TRUE(BinarySizesFrom(" /dev/null => bin.dat | Bin 0 -> 4 bytes\n 1 file changed\n", a, b));
  EXPECT_EQ(a, 0u);
  EXPECT_EQ(b, 4u);
  // A text file's line has no Bin part, so there are no sizes to read.
  EXPECT_FALSE(BinarySizesFrom(" f | 2 +-\n", a, b));
  EXPECT_EQ(TruncatedText(1234), "Diff tronqué : les 1234 premières lignes sont affichées.");
  EXPECT_EQ(UntrackedFolderText(1), "Dossier non suivi : 1 fichier.");
}

}  // namespace
}  // namespace ferrovane
