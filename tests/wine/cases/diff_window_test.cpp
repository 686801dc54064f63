// The diff window end to end: the real Ferrovane.exe started with --diff on a file (as the IDE's
// tool starts it), real git behind it, real repositories holding each kind of change; its kind-of-change line and its lines read as the list view's
// items, its keys pressed by window messages.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text_win.h"
#include "tests/wine/cases/diff_fixture.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using Lines = std::vector<std::string>;

std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// One repository holding every kind of change at once, each in a file of its own.
void MakeKinds(const std::string& root) {
  const std::string work = JoinPath(root, "work");
  auto write = [&](const std::string& name, const std::string& bytes) { WriteFileBytes(JoinPath(work, name), bytes); };
  write("deleted.txt", "gone\n");
  // The lengths are given because a NUL would end the literal early. 3 + 8001 bytes make the 8004
  // of the expected kind line, and the NUL near the start makes git treat the file as binary.
  write("bin.dat", std::string("\x01\x02\0", 3) + std::string(8001, 'b'));
  write("crlf.txt", "a\nb\n");
  write("mode.sh", "echo\n");
  write("conflict.txt", "a\nb\n");
  write("main.pb", "Debug 1\n; IDE Options = PureBasic 6.04 LTS (Windows - x64)\n; CursorPosition = 1\n; Folding = -\n");
  // 0xE9 followed by a line feed is not valid UTF-8. The expected line has the accents as UTF-8,
  // so the case passes only if the bytes were read as a Windows code page.
  write("cp1252.txt", "caf\xE9\n");
  std::string late = Repeat(std::string(99, 'a') + "\n", 81) + std::string("x\0y\n", 4);
  write("late-nul.txt", late);
  CreateFolder(JoinPath(work, "sous dossier"));
  // The name joins a space, accents and brackets, which git could read as a pattern. The title is
  // expected to show it with a forward slash.
  write("sous dossier\\été [1].txt", "x\n");
  MustGit(work, {"add", "-A"});
  // The executable bit is set in the index without touching the file on disk, so this commit
  // records 100755 for mode.sh, the old mode in the expected kind line.
  MustGit(work, {"update-index", "--chmod=+x", "mode.sh"});
  MustGit(work, {"commit", "-q", "-m", "kinds"});
  // A conflict, as a pull leaves it.
  MustGit(work, {"checkout", "-q", "-b", "theirs"});
  write("conflict.txt", "a\nX\n");
  MustGit(work, {"commit", "-q", "-am", "theirs"});
  MustGit(work, {"checkout", "-q", "main"});
  write("conflict.txt", "a\nY\n");
  MustGit(work, {"commit", "-q", "-am", "ours"});
  Git(work, {"merge", "-q", "theirs"});
  // Then the changes on disk.
  DeleteFileW(platform::ToWide(JoinPath(work, "deleted.txt")).c_str());
  // The edits from here on must follow the last commit -a, which would have taken changes to
  // tracked files into HEAD and left no difference to show. This content is 11 + 1 = 12 bytes, the
  // new size in the kind line.
  write("bin.dat", std::string("\0new binary", 11) + "!");
  write("crlf.txt", "a\r\nb\r\n");
  write("main.pb", "Debug 1\n; IDE Options = PureBasic 6.04 LTS (Windows - x64)\n; CursorPosition = 7\n; Folding = -\n");
  write("cp1252.txt", "caf\xE9 cr\xE8me\n");
  // The last four bytes, "x", NUL, "y" and the line feed, give way to four others, so the NUL
  // keeps its offset and the file stays text for git.
  late.replace(late.size() - 4, 4, std::string("x\0z\n", 4));
  write("late-nul.txt", late);
  write("new.txt", "n1\nn2\n");
  write("sous dossier\\été [1].txt", "y\n");
}

TEST(DiffWindow, EachKindOfChangeHasItsLineAndItsText) {
  RepoWithRemote repo("kinds of change", &MakeKinds);
  struct Case {
    std::string file;
    std::string kind;
    std::string line;  // one of the lines shown
    std::string path;  // in the title, when not the file's
  };
  // In a gutter 0 stands for no number: Gutter(0, n) begins an added line and Gutter(n, 0) a
  // removed one. An empty kind is an ordinary change of text, and an empty line means that no text
  // is expected.
  const std::vector<Case> cases{
      {"new.txt", "Nouveau fichier", Gutter(0, 1) + "+n1", ""},
      {"deleted.txt", "Fichier supprimé", Gutter(1, 0) + "-gone", ""},
      {"bin.dat", "Fichier binaire modifié (8004 octets → 12 octets)", "", ""},
      {"crlf.txt", "Seules les fins de ligne changent (CRLF ↔ LF).", Gutter(0, 1) + "+a", ""},
      {"mode.sh", "Seul le mode du fichier change (100755 → 100644).", "", ""},
      {"conflict.txt", "Conflit : le fichier contient encore les marques de git (<<<<<<<, =======, >>>>>>>).",
       Gutter(0, 2) + "+<<<<<<< HEAD", ""},
      {"main.pb", "Seules les options de l’IDE changent (position du curseur, replis…).",
       Gutter(0, 3) + "+; CursorPosition = 7", ""},
      {"cp1252.txt", "", Gutter(0, 1) + "+café crème", ""},
      {"late-nul.txt", "", Gutter(0, 82) + "+x␀z", ""},
      {"sous dossier\\été [1].txt", "", Gutter(0, 1) + "+y", "sous dossier/été [1].txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Session session(DiffOf(repo / c.file));
    // A binary or mode change has no lines to wait for, so 0 is asked for there. Elsewhere one
    // line is enough to know that the text has come.
    const Shown shown = WaitForDiff(session, c.path.empty() ? c.file : c.path, c.line.empty() ? 0 : 1);
    ASSERT_NE(shown.window, nullptr) << session.WaitForExit();
    EXPECT_EQ(shown.kind, c.kind);
    if (c.line.empty()) {
      EXPECT_EQ(shown.lines, Lines{}) << "no text";
    } else {
      EXPECT_NE(std::find(shown.lines.begin(), shown.lines.end(), c.line), shown.lines.end())
          << ::testing::PrintToString(shown.lines);
    }
    CloseByEscape(session, shown.window);
    EXPECT_EQ(session.WaitForExit().boxes.size(), 0u) << session.WaitForExit();
  }
}

TEST(DiffWindow, AFileWithoutChangesGetsTheBoxAndOutsideARepositoryTheStatusFailure) {
  RepoWithRemote repo(false);
  RunResult r = RunFerrovane(DiffOf(repo / "readme.txt"));
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].text, "Aucun changement dans « readme.txt » depuis le dernier commit.");
  EXPECT_EQ(r.boxes[0].icon, IconKind::Information);

  TempDir outside;
  WriteFileBytes(JoinPath(outside.Path(), "seul.pb"), "x\n");
  r = RunFerrovane(DiffOf(JoinPath(outside.Path(), "seul.pb")));
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git status");
  EXPECT_EQ(r.boxes[0].icon, IconKind::Error);
  // The comparison stops after git's first words, since the rest of its message is not fixed here.
  EXPECT_EQ(r.boxes[0].text.rfind("Échec: \nfatal: not a git repository", 0), 0u) << r.boxes[0];
}

// A repository whose configuration names programs (each a marker that must never run) and diff
// settings that would change git's patch: the view's text stays git's own, and every path is a
// name, never a pattern.
void MakeHostile(const std::string& root) {
  const std::string work = JoinPath(root, "work");
  auto write = [&](const std::string& name, const std::string& bytes) { WriteFileBytes(JoinPath(work, name), bytes); };
  std::string ten;
  for (int i = 1; i <= 10; ++i) ten.append("l").append(std::to_string(i)).append("\n");
  write("f.txt", ten);
  write("a.txt", "a\n");
  write("[ab].txt", "ab\n");
  // This ties each .txt file to the diff driver "marked", without which the command and textconv
  // configured below would not concern these files.
  write(".gitattributes", "*.txt diff=marked\n");
  MustGit(work, {"add", "-A"});
  MustGit(work, {"commit", "-q", "-m", "hostile"});
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"diff.external", "touch ../ran-external"},
           {"diff.marked.command", "touch ../ran-command"},
           {"diff.marked.textconv", "touch ../ran-textconv; cat"},
           {"core.pager", "touch ../ran-pager; cat"},
           {"diff.noprefix", "true"},
           {"diff.mnemonicPrefix", "true"},
           {"diff.context", "0"},
           {"color.ui", "always"},
           {"core.abbrev", "12"},
       })
    MustGit(work, {"config", key, value});
  write("f.txt", "l1\nl2\nl3\nl4\nL5\nl6\nl7\nl8\nl9\nl10\n");
  // As a pattern, [ab].txt would match a.txt and not the file of that name. Both are changed, so a
  // path taken for a pattern would show the wrong text.
  write("a.txt", "a changed\n");
  write("[ab].txt", "ab changed\n");
  write("u.txt", "u\n");
}

TEST(DiffWindow, NoConfiguredProgramRunsNoSettingChangesTheTextAndPathsAreNames) {
  RepoWithRemote repo("hostile diff configuration", &MakeHostile);
  // The log is emptied after the repository is built, so the search for diff-index below starts
  // from this session's runs.
  ClearGitCalls();
  {
    Session session(DiffOf(repo / "f.txt"));
    const Shown shown = WaitForDiff(session, "f.txt", 9);
    ASSERT_NE(shown.window, nullptr) << session.WaitForExit();
    EXPECT_EQ(shown.kind, "");
    EXPECT_EQ(shown.lines, (Lines{kHunkGutter + "@@ -2,7 +2,7 @@ l1", Gutter(2, 2) + " l2", Gutter(3, 3) + " l3",
                                  Gutter(4, 4) + " l4", Gutter(5, 0) + "-l5", Gutter(0, 5) + "+L5",
                                  Gutter(6, 6) + " l6", Gutter(7, 7) + " l7", Gutter(8, 8) + " l8"}))
        << "three lines of context, no colour, whatever the configuration says";
    // F7 goes to the first change, Shift+F7 from the end back to it.
    const HWND list = Control(shown.window, kDiffLines);
    PostKeyPress(list, VK_F7);
    EXPECT_TRUE(WaitFor([&] { return Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) == 4; }));
    PostKeyPress(list, VK_END);
    EXPECT_TRUE(WaitFor([&] { return Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) == 8; }));
    {
      ShiftHeld shift(list);
      ASSERT_TRUE(shift.Attached());
      PostKeyPress(list, VK_F7);
      EXPECT_TRUE(WaitFor([&] { return Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) == 4; }));
    }
    // Ctrl+A selects every line, Ctrl+C copies them as the patch's text.
    EmptyTheClipboard();
    {
      ShiftHeld control(list, VK_CONTROL);
      ASSERT_TRUE(control.Attached());
      PostKeyPress(list, 'A');
      EXPECT_TRUE(WaitFor([&] { return Send(list, LVM_GETSELECTEDCOUNT, 0, 0) == 9; }));
      PostKeyPress(list, 'C');
      // Text left from an earlier copy would end this wait at once, which is why the clipboard is
      // emptied before the keys.
      EXPECT_TRUE(WaitFor([&] { return !ClipboardText().empty(); }));
    }
    // The copy drops the gutters, keeps the sign or space that begins each patch line, and ends
    // every line with CR LF, the last included.
    EXPECT_EQ(ClipboardText(), "@@ -2,7 +2,7 @@ l1\r\n l2\r\n l3\r\n l4\r\n-l5\r\n+L5\r\n l6\r\n l7\r\n l8\r\n");
    CloseByEscape(session, shown.window);
  }
  const std::vector<GitCall> calls = ReadGitCalls();
  const auto diff = std::find_if(calls.begin(), calls.end(), [](const GitCall& call) {
    return std::find(call.args.begin(), call.args.end(), "diff-index") != call.args.end();
  });
  ASSERT_NE(diff, calls.end());
  // The whole list is compared, order included. The -c values and -U3 override the configured
  // settings, --full-index makes core.abbrev irrelevant, and --no-ext-diff and --no-textconv keep
  // the configured programs out.
  EXPECT_EQ(diff->args, (std::vector<std::string>{
                            "--no-pager", "--no-optional-locks", "--literal-pathspecs", "-c", "core.fsmonitor=false",
                            "-c", "core.quotePath=false", "-c", "color.ui=false", "-c", "diff.noprefix=false", "-c",
                            "diff.mnemonicPrefix=false", "-c", "log.showSignature=false", "diff-index", "-p", "-U3",
                            "--inter-hunk-context=0", "--full-index", "--no-ext-diff", "--no-textconv",
                            "--submodule=short", "HEAD", "--", "f.txt"}));

  // A file named like a pattern shows its own change only; a new file takes the --no-index run.
  for (const auto& [file, line] : std::vector<std::pair<std::string, std::string>>{
           {"[ab].txt", Gutter(0, 1) + "+ab changed"}, {"u.txt", Gutter(0, 1) + "+u"}}) {
    SCOPED_TRACE(file);
    Session session(DiffOf(repo / file));
    // Two lines suit both files: the new one has a hunk line and one added line, the changed one
    // also has a removed line.
    const Shown shown = WaitForDiff(session, file, 2);
    ASSERT_NE(shown.window, nullptr) << session.WaitForExit();
    EXPECT_NE(std::find(shown.lines.begin(), shown.lines.end(), line), shown.lines.end())
        << ::testing::PrintToString(shown.lines);
    EXPECT_EQ(std::find(shown.lines.begin(), shown.lines.end(), Gutter(0, 1) + "+a changed"), shown.lines.end())
        << "a.txt is not [ab].txt";
    CloseByEscape(session, shown.window);
  }
  // The commands write to "../", which from the work folder is the repository's root folder. The
  // check comes after all the sessions, so a program run by any of them would have left its
  // marker.
  for (const char* marker : {"ran-external", "ran-command", "ran-textconv", "ran-pager"})
    EXPECT_FALSE(PathExists(JoinPath(repo.Root(), marker))) << marker;
}

}  // namespace
}  // namespace ferrovane::wine
