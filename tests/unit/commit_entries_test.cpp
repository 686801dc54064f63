/*
 * Follows git's short status to the paths of a commit: CommitEntriesFrom makes an entry of each
 * usable line, and ChosenFilesFor matches the entries by position with a list of flags and returns
 * the paths to add and those to commit. No result means a whole commit, whereas a result with
 * empty lists means that nothing was chosen. The last test stands apart and finds the git folder
 * of a work tree.
 */
#include "git/commit_entries.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

using Paths = std::vector<std::string>;

// Both status columns decide: a D in the second wins over A or M in the first, while U or AA is a
// conflict. A rename keeps its old path, a copy does not, and quoted names lose their quotes and
// escapes.
TEST(CommitEntries, EachLineSaysWhatHappenedAndNamesItsFileAsWritten) {
  const struct {
    std::string line;
    ChangeKind kind;
    std::string path, oldPath;
  } cases[] = {
      {" M a.txt", ChangeKind::Modified, "a.txt", ""},
      {"MM sous/b.pb", ChangeKind::Modified, "sous/b.pb", ""},
      {" T lien", ChangeKind::Modified, "lien", ""},
      {"?? été.pb", ChangeKind::New, "été.pb", ""},
      {"?? dossier/", ChangeKind::New, "dossier/", ""},
      {"A  n.pb", ChangeKind::New, "n.pb", ""},
      {"AM n.pb", ChangeKind::New, "n.pb", ""},
      {" D d.pb", ChangeKind::Deleted, "d.pb", ""},
      {"D  d.pb", ChangeKind::Deleted, "d.pb", ""},
      {"MD d.pb", ChangeKind::Deleted, "d.pb", ""},
      {"AD d.pb", ChangeKind::Deleted, "d.pb", ""},
      {"R  vieux.pb -> neuf.pb", ChangeKind::Renamed, "neuf.pb", "vieux.pb"},
      {"RM \"a \\\"b\\\".pb\" -> \"c d.pb\"", ChangeKind::Renamed, "c d.pb", "a \"b\".pb"},
      {"C  a.pb -> copie.pb", ChangeKind::New, "copie.pb", ""},
      {"UU c.pb", ChangeKind::Conflict, "c.pb", ""},
      {"AA c.pb", ChangeKind::Conflict, "c.pb", ""},
      {"DU c.pb", ChangeKind::Conflict, "c.pb", ""},
      {"?? \"un nom.txt\"", ChangeKind::New, "un nom.txt", ""},
      {"?? [ab].txt", ChangeKind::New, "[ab].txt", ""},
      {"?? \"tab\\there\"", ChangeKind::New, "tab\there", ""},
  };
  for (const auto& c : cases) {
    const auto entries = CommitEntriesFrom(c.line + "\n");
    ASSERT_EQ(entries.size(), 1u) << c.line;
    EXPECT_EQ(entries[0].code, c.line.substr(0, 2)) << c.line;
    EXPECT_EQ(entries[0].kind, c.kind) << c.line;
    EXPECT_EQ(entries[0].path, c.path) << c.line;
    EXPECT_EQ(entries[0].oldPath, c.oldPath) << c.line;
  }
  // Three of the six lines count: the empty, the blank and the too short one are skipped. The
  // carriage return is no part of the name, and the last line needs no line end.
  const auto several = CommitEntriesFrom(" M a\r\n\n   \n?? b\nx\n M last");
  ASSERT_EQ(several.size(), 3u);
  EXPECT_EQ(several[0].path, "a");
  EXPECT_EQ(several[1].path, "b");
  EXPECT_EQ(several[2].path, "last");
}

TEST(CommitEntries, EveryFileChosenIsTheWholeCommit) {
  const auto entries = CommitEntriesFrom(" M a.txt\n?? b.txt\n");
  EXPECT_FALSE(ChosenFilesFor(entries, {true, true}));
  // With no entries, nothing is left out either, so this also counts as the whole commit.
  EXPECT_FALSE(ChosenFilesFor({}, {}));
}

TEST(CommitEntries, TheChosenFilesGoToTheAddAndTheCommitWhereGitFindsThem) {
  const auto entries = CommitEntriesFrom(
      " M a.txt\n?? [ab].txt\nD  rm.pb\n D gone.pb\nR  old.pb -> new.pb\nAD brief.pb\n?? dir/\n");
  const auto only = ChosenFilesFor(entries, {false, true, false, false, false, false, false});
  ASSERT_TRUE(only);
  EXPECT_EQ(only->added, Paths{"[ab].txt"});
  EXPECT_EQ(only->committed, Paths{"[ab].txt"});

  const auto rest = ChosenFilesFor(entries, {false, false, true, true, true, true, true});
  ASSERT_TRUE(rest);
  // rm.pb is missing because its deletion is already staged, and git add would find no such path;
  // gone.pb is still in the index, so adding it stages the deletion.
  EXPECT_EQ(rest->added, (Paths{"gone.pb", "new.pb", "brief.pb", "dir/"}));
  // The rename commits both names, or the old file would stay in the branch. brief.pb is absent:
  // added and then deleted, it is unknown to git once its add has run.
  EXPECT_EQ(rest->committed, (Paths{"rm.pb", "gone.pb", "new.pb", "old.pb", "dir/"}));

  const auto none = ChosenFilesFor(entries, std::vector<bool>(7, false));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->added.empty());
  EXPECT_TRUE(none->committed.empty());
}

TEST(CommitEntries, TheGitFolderOfAWorkTree) {
  EXPECT_EQ(GitFolderOf("C:\\dépôt", std::nullopt), "C:\\dépôt\\.git");
  EXPECT_EQ(GitFolderOf("C:\\w\\", std::string("gitdir: C:/main/.git/worktrees/w\n")), "C:\\main\\.git\\worktrees\\w");
  // A relative gitdir is joined to the work tree's folder, with slashes turned round and ".." left
  // unresolved.
  EXPECT_EQ(GitFolderOf("C:\\p\\sub", std::string("gitdir: ../.git/modules/sub\r\n")), "C:\\p\\sub\\..\\.git\\modules\\sub");
  // Text without the gitdir: prefix falls back to the plain .git folder.
  EXPECT_EQ(GitFolderOf("C:\\w", std::string("autre chose")), "C:\\w\\.git");
}

}  // namespace
}  // namespace ferrovane
