// The commit window's choice of files, end to end: the real Ferrovane.exe started as the IDE's
// commit tools start it, its list's check boxes read and changed by window messages (Space, a
// click on a box, "Tout"), real git behind it. A commit of some files takes those whole from
// the disk and leaves every other file as it was, on the disk and in git's index.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "platform/text_win.h"
#include "tests/wine/cases/commit_conflict_fixture.h"
#include "tests/wine/cases/commit_window_fixture.h"
#include "tests/wine/cases/diff_fixture.h"

namespace ferrovane::wine {
namespace {

using Checks = std::vector<bool>;
using CommitWindowChoice = CommitWindowTest;

constexpr char kPathspecArg[] = "--pathspec-from-file=";

// The add or the commit of the chosen files: the paths from a file, never on the command line.
bool IsChosenRun(const Args& args, const Args& run) {
  const Args head = [&] {
    Args a{"--literal-pathspecs"};
    a.insert(a.end(), run.begin(), run.end());
    return a;
  }();
  // The size is checked first: std::equal reads as many arguments as head holds, and the two
  // indexes in the return come after them.
  if (args.size() != head.size() + 2 || !std::equal(head.begin(), head.end(), args.begin())) return false;
  return args[head.size()].rfind(kPathspecArg, 0) == 0 && args[head.size() + 1] == "--pathspec-file-nul";
}

// The empty --format= drops the commit's header, which leaves the name lines alone. -M makes git
// pair a deleted and an added file as a rename.
std::string NameStatus(const std::string& work, const std::string& commit = "HEAD") {
  return MustGit(work, {"-c", "core.quotePath=false", "show", "-M", "--name-status", "--format=", commit});
}

// A file committed, changed on the disk, changed again in the index by another tool; a changed
// file beside a new file named like a pattern that matches it.
void PatternAndStaged(const std::string& root) {
  // staged.txt ends with three contents: "one" in the commit, "two" in the index, "three" on the
  // disk. The last write must come after the add, or index and disk would agree. As a pattern,
  // "[ab].txt" matches a.txt.
  const std::string work = JoinPath(root, "work");
  WriteFileBytes(JoinPath(work, "a.txt"), "a\n");
  WriteFileBytes(JoinPath(work, "staged.txt"), "one\n");
  MustGit(work, {"add", "a.txt", "staged.txt"});
  MustGit(work, {"commit", "-q", "-m", "two files"});
  WriteFileBytes(JoinPath(work, "a.txt"), "a changed\n");
  WriteFileBytes(JoinPath(work, "staged.txt"), "two\n");
  MustGit(work, {"add", "staged.txt"});
  WriteFileBytes(JoinPath(work, "staged.txt"), "three\n");
  WriteFileBytes(JoinPath(work, "[ab].txt"), "b\n");
}

TEST_F(CommitWindowChoice, OnlyTheCheckedFileIsCommittedAndEveryOtherStaysAsItWas) {
  RepoWithRemote repo("pattern and staged", PatternAndStaged);
  const std::string work = repo.Work();
  // Kept from before the window opens, to show at the end that the commit of one file left the
  // index entry of staged.txt as it was.
  const std::string indexBefore = MustGit(work, {"diff", "--cached"});
  ASSERT_NE(Open(kCommitTool, repo / "a.txt"), nullptr);
  HWND list = (*this)[ChangesList];
  // The changed files come first and the new one after them, as in git's status. The checks below
  // use these positions: 0, 1, 2.
  EXPECT_EQ(ListViewItems(list), (Lines{"modifié : a.txt", "modifié : staged.txt", "nouveau : [ab].txt"}));
  EXPECT_EQ(ListViewChecks(list), (Checks{true, true, true}));
  EXPECT_EQ(ListViewFocus(list), 0);

  // Space on the focused line, then on the next: both cleared.
  SetFocus(list);
  PostKeyPress(list, VK_SPACE);
  // The key is posted to another process and handled later, so the test waits for the result
  // instead of reading it at once.
  ASSERT_TRUE(WaitFor([&] { return ListViewChecks(list) == Checks{false, true, true}; }));
  EXPECT_EQ(Text((*this)[ChoiceLine]), "2 fichiers sur 3 seront validés.");
  EXPECT_FALSE(IsChecked((*this)[AllCheck])) << "not every line is";
  PostKeyPress(list, VK_DOWN);
  ASSERT_TRUE(WaitFor([&] { return ListViewFocus(list) == 1; }));
  PostKeyPress(list, VK_SPACE);
  ASSERT_TRUE(WaitFor([&] { return ListViewChecks(list) == Checks{false, false, true}; }));
  EXPECT_EQ(Text((*this)[ChoiceLine]), "1 fichier sur 3 sera validé.");
  EXPECT_TRUE(IsWindowEnabled((*this)[Accept]));
  SetText((*this)[MessageField], "le motif seul");
  Click((*this)[Accept]);
  const RunResult& r = Exit();
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git commit");
  EXPECT_EQ(r.boxes[0].text.rfind("OK:\n[main ", 0), 0u) << r.boxes[0];

  // Without --literal-pathspecs git would read the name as a pattern and could take a.txt into the
  // commit as well.
  EXPECT_EQ(NameStatus(work), "A\t[ab].txt\n") << "[ab].txt alone, though as a pattern it names a.txt";
  // a.txt is changed on the disk only. staged.txt has an M in both columns: the index differs from
  // the commit, and the disk from the index. The committed file is gone from the status.
  EXPECT_EQ(MustGit(work, {"status", "--porcelain"}), " M a.txt\nMM staged.txt\n");
  EXPECT_EQ(MustGit(work, {"diff", "--cached"}), indexBefore) << "what the other tool staged stays staged";
  EXPECT_EQ(ReadFileBytes(repo / "staged.txt"), "three\n");
  EXPECT_EQ(ReadFileBytes(repo / "a.txt"), "a changed\n");

  const std::vector<Args> args = OperationArgs();
  // Five runs: two at the opening of the window, then the look for unmerged files, the add and the
  // commit. The last two take the paths from a file because not every line is checked.
  ASSERT_EQ(args.size(), 5u) << ::testing::PrintToString(args);
  EXPECT_EQ(args[2], kUnmerged);
  EXPECT_TRUE(IsChosenRun(args[3], kAddAll)) << ::testing::PrintToString(args[3]);
  EXPECT_TRUE(IsChosenRun(args[4], kCommit)) << ::testing::PrintToString(args[4]);
}

// A rename staged by git mv, a deletion staged, a file deleted from the disk, and a change left
// out: the rename's both sides and the deletions go into the commit.
void RenameAndDeletions(const std::string& root) {
  const std::string work = JoinPath(root, "work");
  // Each file holds its own name, so no two have the same content and git pairs après.pb with
  // avant.pb rather than with another deleted file.
  for (const char* name : {"avant.pb", "rm.pb", "gone.pb", "other.pb"})
    WriteFileBytes(JoinPath(work, name), std::string(name) + "\nDebug 1\n");
  MustGit(work, {"add", "."});
  MustGit(work, {"commit", "-q", "-m", "four files"});
  MustGit(work, {"mv", "avant.pb", "après.pb"});
  MustGit(work, {"rm", "-q", "rm.pb"});
  // Deleted without git, so the index still holds gone.pb; rm.pb, removed by git rm, is gone from
  // both. The list must show the two as deleted all the same.
  DeleteFileW(platform::ToWide(JoinPath(work, "gone.pb")).c_str());
  WriteFileBytes(JoinPath(work, "other.pb"), "changed\n");
}

TEST_F(CommitWindowChoice, ARenameAndDeletionsAreCommittedWholeAndAClickOnABoxLeavesAFileOut) {
  RepoWithRemote repo("rename and deletions", RenameAndDeletions);
  const std::string work = repo.Work();
  ASSERT_NE(Open(kCommitTool, repo / "other.pb"), nullptr);
  HWND list = (*this)[ChangesList];
  const Lines lines{"renommé de avant.pb : après.pb", "supprimé : gone.pb", "modifié : other.pb", "supprimé : rm.pb"};
  EXPECT_EQ(ListViewItems(list), lines);
  ClickListViewCheckBox(list, 2);
  ASSERT_TRUE(WaitFor([&] { return ListViewChecks(list) == Checks{true, true, false, true}; }))
      << ::testing::PrintToString(ListViewChecks(list));
  EXPECT_EQ(ListViewFocus(list), 0) << "a click on a box chooses, and leaves the focused line";
  EXPECT_EQ(Text((*this)[ChoiceLine]), "3 fichiers sur 4 seront validés.");
  Click((*this)[Accept]);
  const RunResult& r = Exit();
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git commit") << r.boxes[0];
  // The message field was left alone, so the commit takes the default message "update". The newest
  // commit comes first.
  EXPECT_EQ(Subjects(work), (Lines{"update", "four files", "first"}));
  // R100 is a rename with identical content. Had the old side been left out, the commit would show
  // après.pb as added and avant.pb would stay in it.
  EXPECT_EQ(NameStatus(work), "R100\tavant.pb\taprès.pb\nD\tgone.pb\nD\trm.pb\n");
  EXPECT_EQ(MustGit(work, {"-c", "core.quotePath=false", "status", "--porcelain"}), " M other.pb\n");
}

// Two sources that the IDE saved with its options block at their end: one where only that block
// changed (the cursor moved), one changed above it too.
void IdeOptionsMoved(const std::string& root) {
  const std::string work = JoinPath(root, "work");
  const std::string options = "; IDE Options = PureBasic 6.10 LTS (Windows - x64)\r\n; CursorPosition = 1\r\n"
                              "; EnableXP\r\n";
  // Both files are committed with the same block. Then the block alone changes in main.pb, with
  // another cursor line and one line more, while autre.pbi also gains a line of code above it.
  WriteFileBytes(JoinPath(work, "main.pb"), "EnableExplicit\r\nDebug 1\r\n" + options);
  WriteFileBytes(JoinPath(work, "autre.pbi"), "Procedure A()\r\nEndProcedure\r\n" + options);
  MustGit(work, {"add", "main.pb", "autre.pbi"});
  MustGit(work, {"commit", "-q", "-m", "sources"});
  const std::string moved = "; IDE Options = PureBasic 6.10 LTS (Windows - x64)\r\n; CursorPosition = 2\r\n"
                            "; FirstLine = 1\r\n; EnableXP\r\n";
  WriteFileBytes(JoinPath(work, "main.pb"), "EnableExplicit\r\nDebug 1\r\n" + moved);
  WriteFileBytes(JoinPath(work, "autre.pbi"), "Procedure A()\r\n  Debug 2\r\nEndProcedure\r\n" + moved);
}

TEST_F(CommitWindowChoice, ASourceWhoseIdeOptionsAloneChangedSaysSo) {
  RepoWithRemote repo("ide options", IdeOptionsMoved);
  ASSERT_NE(Open(kCommitTool, repo / "main.pb"), nullptr);
  EXPECT_EQ(ListViewItems((*this)[ChangesList]), (Lines{"modifié : autre.pbi", "modifié : main.pb (options de l’IDE)"}));
  // Turns true once a matching run is seen. Without it the loop would pass when no such run was
  // made, since its checks would not be reached.
  bool looked = false;
  for (const GitCall& call : ReadGitCalls()) {
    const std::string& line = call.commandLine;
    // -U0 asks for no context lines, so the hunks cover the changed lines alone. That fits the
    // question of whether a change touches anything above the options block.
    if (line.find(" diff-index -U0 ") == std::string::npos) continue;
    looked = true;
    // --no-optional-locks keeps git from taking the index lock just to refresh it, which could get
    // in the way of another tool at work in the repository. Both names must stand in the same
    // command line.
    EXPECT_EQ(line.rfind("--no-pager --no-optional-locks --literal-pathspecs ", 0), 0u) << call;
    EXPECT_NE(line.find(" HEAD -- \"autre.pbi\" \"main.pb\""), std::string::npos) << call;
  }
  EXPECT_TRUE(looked) << "one read-only run for both sources";
  PostKeyPress((*this)[ChangesList], VK_ESCAPE);
  EXPECT_TRUE(Exit().boxes.empty());
}

TEST_F(CommitWindowChoice, ToutSpaceOnSelectedLinesAndTheCountLineWithOkDisabledWhileNoneIsChosen) {
  RepoWithRemote repo(false);
  for (const char* name : {"un.pb", "deux.pb", "trois.pb"}) repo.Write(name, "x\n");
  ASSERT_NE(Open(kPushTool, repo / "un.pb"), nullptr);
  HWND list = (*this)[ChangesList];
  HWND all = (*this)[AllCheck];
  EXPECT_EQ(Text(all), "Tout");
  EXPECT_TRUE(IsChecked(all)) << "every line is checked at opening";
  EXPECT_EQ(Text((*this)[ChoiceLine]), "3 fichiers sur 3 seront validés.");

  Click(all);
  ASSERT_TRUE(WaitFor([&] { return ListViewChecks(list) == Checks{false, false, false}; }));
  EXPECT_FALSE(IsChecked(all));
  EXPECT_EQ(Text((*this)[ChoiceLine]), "Aucun fichier sur 3 ne sera validé.");
  EXPECT_FALSE(IsWindowEnabled((*this)[Accept]));
  // Enter reaches the disabled OK through the dialog manager: nothing is committed.
  PostKeyPress(list, VK_RETURN);
  Click(all);
  ASSERT_TRUE(WaitFor([&] { return ListViewChecks(list) == Checks{true, true, true}; }));
  EXPECT_TRUE(IsChecked(all));
  EXPECT_TRUE(IsWindowEnabled((*this)[Accept]));

  // Shift+Down twice selects the three lines; Space clears them all, then checks them all.
  SetFocus(list);
  {
    ShiftHeld shift(window_);
    ASSERT_TRUE(shift.Attached());
    PostKeyPress(list, VK_DOWN);
    PostKeyPress(list, VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return ListViewSelection(list) == std::vector<int>{0, 1, 2}; }))
        << ::testing::PrintToString(ListViewSelection(list));
  }
  PostKeyPress(list, VK_SPACE);
  ASSERT_TRUE(WaitFor([&] { return ListViewChecks(list) == Checks{false, false, false}; }));
  EXPECT_FALSE(IsWindowEnabled((*this)[Accept]));
  ClickListViewCheckBox(list, 1);
  ASSERT_TRUE(WaitFor([&] { return ListViewChecks(list) == Checks{false, true, false}; }));
  EXPECT_EQ(Text((*this)[ChoiceLine]), "1 fichier sur 3 sera validé.");
  PostKeyPress(list, VK_SPACE);
  ASSERT_TRUE(WaitFor([&] { return ListViewChecks(list) == Checks{true, true, true}; }))
      << "not all were checked: Space checks them all";
  PostKeyPress(list, VK_ESCAPE);
  const RunResult& r = Exit();
  EXPECT_TRUE(r.boxes.empty()) << r;
  // The runs are exactly those the push tool makes at opening: no add, commit or push came after
  // them.
  EXPECT_EQ(OperationArgs(3), PushToolRuns()) << "nothing committed";
}

TEST_F(CommitWindowChoice, AMessageWithABodyOf70000CharactersIsCommittedWholeAndEnterStartsALine) {
  RepoWithRemote repo(false);
  repo.Write("long.pb", "x\n");
  ASSERT_NE(Open(kCommitTool, repo / "long.pb"), nullptr);
  HWND field = (*this)[MessageField];
  ASSERT_TRUE(FocusOn(MessageField));
  SetText(field, "Sujet");
  // Puts the caret after the five letters of "Sujet". Left at the start of the text, it would make
  // Enter add the line above the word.
  SendMessageW(field, EM_SETSEL, 5, 5);
  PostKeyPress(field, VK_RETURN);
  ASSERT_TRUE(WaitFor([&] { return Text(field) == "Sujet\r\n"; })) << Text(field);
  EXPECT_TRUE(IsWindowVisible(window_)) << "Enter in the message starts a new line";

  // The field holds CR LF line ends and the commit must hold LF, so both texts are built side by
  // side. At 70000 bytes the body exceeds the 32767 characters of a Windows command line, and its
  // quotes and backslashes would need escaping there; the message goes through standard input
  // instead.
  std::string body, expected = "Sujet\n\n";
  for (int i = 0; body.size() < 70000; ++i) {
    const std::string line = "- « ligne " + std::to_string(i) + " » \"#\" \\ " + std::string(40, 'x');
    body += line + "\r\n";
    expected += line + "\n";
  }
  SetText(field, "Sujet\r\n\r\n" + body);
  PressCtrlEnter(MessageField);
  const RunResult& r = Exit();
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git commit");
  // The message ends with one line end and the log adds another after it, hence the "\n" appended
  // here.
  EXPECT_EQ(MustGit(repo.Work(), {"log", "-1", "--format=%B"}), expected + "\n");
  // With every line checked no file of paths is used: the plain add and commit run, without the
  // extra arguments IsChosenRun looks for.
  EXPECT_EQ(OperationArgs(), (std::vector<Args>{kOpening[0], kOpening[1], kUnmerged, kAddAll, kCommit}))
      << "every file: the whole commit, as before";
}

TEST_F(CommitWindowChoice, AMergeIsCommittedWholeAndAFileWithMarkersKeepsOkDisabledUntilSaved) {
  ConflictingPull pull;
  const RepoWithRemote& repo = pull.Repo();
  ASSERT_NE(Open(kPushTool, repo / "readme.txt"), nullptr);
  HWND list = (*this)[ChangesList];
  EXPECT_EQ(ListViewItems(list),
            (Lines{"conflit : b.txt (conflit non résolu)", "conflit : readme.txt (conflit non résolu)"}));
  EXPECT_EQ(Text((*this)[ChoiceLine]),
            "Conflit non résolu : retirez les marques de git des fichiers marqués et enregistrez-les.");
  EXPECT_FALSE(IsWindowEnabled((*this)[Accept]));
  EXPECT_FALSE(IsWindowEnabled((*this)[AllCheck])) << "a merge is committed whole";
  SetFocus(list);
  // Three ways to change the choice, by key, by a click on a box and by "Tout", and none may take
  // effect. Git refuses a commit of some files while a merge is under way.
  PostKeyPress(list, VK_SPACE);
  ClickListViewCheckBox(list, 1);
  Click((*this)[AllCheck]);
  EXPECT_EQ(ListViewChecks(list), (Checks{true, true}));

  // Saved without markers while the window waits: back in it, the marks are gone.
  pull.Resolve("readme.txt");
  // Stands for the user's return from the editor: on activation the window reads the files again,
  // so a conflict resolved meanwhile loses its mark. The two files are resolved one at a time to
  // show that OK waits for the last.
  SendMessageW(window_, WM_ACTIVATE, WA_ACTIVE, 0);
  ASSERT_TRUE(WaitFor([&] { return ListViewItems(list)[1] == "conflit : readme.txt"; }));
  EXPECT_FALSE(IsWindowEnabled((*this)[Accept])) << "b.txt still holds its markers";
  pull.Resolve("b.txt");
  SendMessageW(window_, WM_ACTIVATE, WA_ACTIVE, 0);
  ASSERT_TRUE(WaitFor([&] { return ListViewItems(list) == Lines{"conflit : b.txt", "conflit : readme.txt"}; }));
  EXPECT_EQ(Text((*this)[ChoiceLine]), "Fusion en cours : tous les fichiers sont validés ensemble.");
  EXPECT_TRUE(IsWindowEnabled((*this)[Accept]));
  EXPECT_EQ(ListViewChecks(list), (Checks{true, true}));
  SetText((*this)[MessageField], "fusion");
  Click((*this)[Accept]);
  const RunResult& r = Exit();
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git commit");
  EXPECT_EQ(r.boxes[1].title, "Git push");
  EXPECT_TRUE(pull.MergePushed("fusion"));
  const std::vector<Args> args = OperationArgs(3);
  // At least six, because the push adds runs of its own after the commit. The first three are
  // those of the opening, and the next three show the whole tree added and committed without a
  // file of paths.
  ASSERT_GE(args.size(), 6u);
  EXPECT_EQ(std::vector<Args>(args.begin(), args.begin() + 3), PushToolRuns());
  EXPECT_EQ(args[3], kUnmerged);
  EXPECT_EQ(args[4], kAddAll);
  EXPECT_EQ(args[5], kCommit);
}

TEST_F(CommitWindowChoice, TheDiffViewShowsTheFocusedFilesChange) {
  RepoWithRemote repo(false);
  repo.Write("readme.txt", "hello\nworld\n");
  repo.Write("neuf.pb", "Debug 1\n");
  ASSERT_NE(Open(kCommitTool, repo / "neuf.pb"), nullptr);
  HWND list = (*this)[ChangesList];
  HWND diff = (*this)[DiffLines];
  const Lines first{kHunkGutter + "@@ -1 +1,2 @@", Gutter(1, 1) + " hello", Gutter(0, 2) + "+world"};
  ASSERT_TRUE(WaitFor([&] { return ListViewItems(diff) == first; })) << ::testing::PrintToString(ListViewItems(diff));
  SetFocus(list);
  PostKeyPress(list, VK_DOWN);
  // Two rows are the hunk's header and the one line of neuf.pb. The count differs from the three
  // rows of the first file, so the wait can't end on the view before the move.
  ASSERT_TRUE(WaitFor([&] { return ListViewItems(diff).size() == 2; }))
      << ::testing::PrintToString(ListViewItems(diff));
  EXPECT_EQ(ListViewItems(diff)[1], Gutter(0, 1) + "+Debug 1");
  EXPECT_EQ(Text((*this)[DiffKind]), "Nouveau fichier");
  PostKeyPress(list, VK_ESCAPE);
  EXPECT_TRUE(Exit().boxes.empty());
  for (const GitCall& call : ReadGitCalls()) {
    // The runs that start with --no-pager are those that just read. The others are skipped, as an
    // add or a commit needs the index lock. The test for empty arguments comes first because
    // args[0] is read after it.
    if (call.args.empty() || call.args[0] != "--no-pager") continue;
    EXPECT_NE(std::find(call.args.begin(), call.args.end(), "--no-optional-locks"), call.args.end()) << call;
  }
}

}  // namespace
}  // namespace ferrovane::wine
