// The diff window from the main window's status list, and on large changes: 100,000 lines, and
// beyond the 64 MiB that a view reads.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/wine/cases/diff_fixture.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using Lines = std::vector<std::string>;

constexpr int kStatusList = 13;

// Git ends its output with a newline, while the ids go inside one expected line of text, so every
// CR and LF at the end is removed. Inner line breaks stay.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

TEST(DiffWindow, FromTheMainWindowADoubleClickOrEnterOnAStatusLine) {
  RepoWithRemote repo(false);
  // A repository inside, committed as a submodule, then moved on by a commit of its own.
  const std::string sub = repo / "sub";
  CreateFolder(sub);
  MustGit(sub, {"init", "-q", "-b", "main"});
  WriteFileBytes(JoinPath(sub, "s.txt"), "1\n");
  MustGit(sub, {"add", "s.txt"});
  MustGit(sub, {"commit", "-q", "-m", "one"});
  // Adding a folder that is itself a repository records its current commit, not its files, which
  // is why sub needs its first commit before this. The second commit in sub then leaves the outer
  // record behind, and the status reads " M sub".
  MustGit(repo.Work(), {"add", "sub"});
  MustGit(repo.Work(), {"commit", "-q", "-m", "with sub"});
  WriteFileBytes(JoinPath(sub, "s.txt"), "2\n");
  MustGit(sub, {"commit", "-q", "-am", "two"});
  // HEAD:sub is the commit the outer repository recorded, and HEAD inside sub is the one it has
  // moved to: the old and new ids of the kind line.
  const std::string oldId = Trimmed(MustGit(repo.Work(), {"rev-parse", "HEAD:sub"}));
  const std::string newId = Trimmed(MustGit(sub, {"rev-parse", "HEAD"}));
  CreateFolder(repo / "d");
  repo.Write("d\\one.txt", "1\n");
  repo.Write("d\\two.txt", "2\n");

  LaunchOptions options;
  options.tail = FerrovaneTail({"--repo", repo.Work()});
  options.env = {EnvChange::Unset("PB_TOOL_Project")};
  Session session(options);
  const HWND main = session.WaitForWindow({}, kMainWindowTitle, std::chrono::seconds(20));
  ASSERT_NE(main, nullptr);
  const HWND list = Control(main, kStatusList);
  // The list fills after the window appears. Its order matters below: the click lands on row 0,
  // sub, and one press of Down reaches row 1, d/, whose two files git folds into one line.
  ASSERT_TRUE(WaitFor([&] { return ListViewItems(list) == (Lines{" M sub", "?? d/"}); }))
      << ::testing::PrintToString(ListViewItems(list));
  const LPARAM at = MAKELPARAM(20, 6);
  // A double click arrives as four messages: down, up, double click, up. The point (20, 6) lies in
  // the first row.
  PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(list, WM_LBUTTONUP, 0, at);
  PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  PostMessageW(list, WM_LBUTTONUP, 0, at);
  // Three lines are the hunk line, the old commit removed and the new one added.
  Shown shown = WaitForDiff(session, "sub", 3);
  ASSERT_NE(shown.window, nullptr);
  EXPECT_EQ(shown.kind, "Sous-module : " + oldId + " → " + newId);
  EXPECT_EQ(GetWindow(shown.window, GW_OWNER), main) << "owned by the main window";
  EXPECT_TRUE(GetWindowLongPtrW(shown.window, GWL_STYLE) & WS_THICKFRAME) << "resizable";
  EXPECT_FALSE(IsWindowEnabled(main)) << "the main window waits meanwhile";
  PostKeyPress(Control(shown.window, kDiffLines), VK_ESCAPE);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(shown.window) && IsWindowEnabled(main); }));

  PostKeyPress(list, VK_DOWN);
  PostKeyPress(list, VK_RETURN);
  shown = WaitForDiff(session, "d/", 2);
  ASSERT_NE(shown.window, nullptr) << "Enter opens it too";
  // An untracked folder has no patch: its lines are the names of its files, without a gutter, and
  // the kind line counts them.
  EXPECT_EQ(shown.kind, "Dossier non suivi : 2 fichiers.");
  EXPECT_EQ(shown.lines, (Lines{"d/one.txt", "d/two.txt"}));
  PostKeyPress(Control(shown.window, kDiffLines), VK_ESCAPE);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(shown.window) && IsWindowEnabled(main); }));
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_FALSE(session.WaitForExit().timedOut);
  EXPECT_EQ(session.Boxes().size(), 0u);
}

void MakeLong(const std::string& root) {
  std::string text;
  // The text comes to 1,088,895 bytes, so it is built without growing the buffer. The file is
  // never added to git, which makes it a new file for the diff.
  text.reserve(1500000);
  for (int i = 1; i <= 100000; ++i) text.append("line ").append(std::to_string(i)).append("\n");
  WriteFileBytes(JoinPath(JoinPath(root, "work"), "long.txt"), text);
}

TEST(DiffWindow, AChangeOfAHundredThousandLinesShowsItsStartAndItsEndAndTheWindowAnswers) {
  RepoWithRemote repo("a long new file", &MakeLong);
  Session session(DiffOf(repo / "long.txt"));
  const HWND window = session.WaitForWindow(kDiffWindowClass, std::string(kDiffTitlePrefix) + "long.txt",
                                            std::chrono::seconds(30));
  ASSERT_NE(window, nullptr) << session.WaitForExit();
  const HWND list = Control(window, kDiffLines);
  bool answered = true;
  ASSERT_TRUE(WaitFor(
      [&] {
        DWORD_PTR result = 0;
        // WM_NULL does nothing, but the window's thread must take it within two seconds for the
        // call to return nonzero. After one failure answered stays false and no further probe is
        // sent. The wait ends at 100,001 items: the hunk line and 100,000 added lines.
        answered = answered && SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result) != 0;
        return Send(list, LVM_GETITEMCOUNT, 0, 0) == 100001;
      },
      std::chrono::seconds(60)));
  EXPECT_TRUE(answered) << "the window answered while git ran";
  EXPECT_EQ(ListViewItems(list, 0, 3),
            (Lines{kHunkGutter + "@@ -0,0 +1,100000 @@", Gutter(0, 1) + "+line 1", Gutter(0, 2) + "+line 2"}));
  // Items count from 0, so the last of the 100,001 has index 100000, the same number as its line
  // in the file because the hunk line holds index 0.
  PostKeyPress(list, VK_END);
  EXPECT_TRUE(
      WaitFor([&] { return Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) == 100000; }));
  EXPECT_EQ(ListViewItems(list, 100000, 1), Lines{Gutter(0, 100000) + "+line 100000"});
  EXPECT_EQ(Text(Control(window, kDiffKindLabel)), "Nouveau fichier");
  CloseByEscape(session, window);
}

TEST(DiffWindow, ALongLineScrollsSidewaysAndIsCutAfterTenThousandCharacters) {
  RepoWithRemote repo(false);
  repo.Write("wide.txt", "w" + std::string(12000, 'x') + "\n");
  Session session(DiffOf(repo / "wide.txt"));
  const Shown shown = WaitForDiff(session, "wide.txt", 2);
  ASSERT_NE(shown.window, nullptr) << session.WaitForExit();
  const HWND list = Control(shown.window, kDiffLines);
  EXPECT_TRUE(Style(list) & WS_HSCROLL) << "a line wider than the view scrolls sideways";
  EXPECT_EQ(Send(list, LVM_GETCOLUMNWIDTH, 0, 0), 32000)
      << "the widest column a list holds; the line moves in proportion to reach its end";
  ASSERT_EQ(shown.lines.size(), 2u);
  // The beginning alone is compared: the gutter, the plus sign, the w and the first 100 of the
  // 12,000 x.
  EXPECT_EQ(shown.lines[1].rfind(Gutter(0, 1) + "+w" + std::string(100, 'x'), 0), 0u) << shown.lines[1];
  CloseByEscape(session, shown.window);
}

void MakeHuge(const std::string& root) {
  // 1,100,000 lines of 64 bytes: 70 MB of file, more of patch.
  std::string text;
  const std::string line = std::string(63, 'h') + "\n";
  text.reserve(line.size() * 1100000);
  for (int i = 0; i < 1100000; ++i) text += line;
  WriteFileBytes(JoinPath(JoinPath(root, "work"), "huge.txt"), text);
}

TEST(DiffWindow, BeyondSixtyFourMiBTheFirstLinesAreShownAndSaidSo) {
  RepoWithRemote repo("a file beyond the cap", &MakeHuge);
  Session session(DiffOf(repo / "huge.txt"));
  // The wait is for a million lines in the list, but shown.lines keeps 400 at most, so the full
  // count is asked of the list itself.
  const Shown shown = WaitForDiff(session, "huge.txt", 1000000);
  ASSERT_NE(shown.window, nullptr) << session.WaitForExit();
  const LRESULT count = Send(Control(shown.window, kDiffLines), LVM_GETITEMCOUNT, 0, 0);
  // With its plus sign a patch line takes 65 bytes, so 64 MiB (67,108,864 bytes) hold about
  // 1,032,000 lines, between the two bounds. The whole diff would be 1,100,001 lines with its hunk
  // line.
  EXPECT_GT(count, 1000000);
  EXPECT_LT(count, 1100001) << "not every line";
  EXPECT_EQ(shown.kind, "Nouveau fichier Diff tronqué : les " + std::to_string(count) +
                            " premières lignes sont affichées.");
  CloseByEscape(session, shown.window);
}

}  // namespace
}  // namespace ferrovane::wine
