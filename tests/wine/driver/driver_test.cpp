// Tests of the driver itself, against things whose truth is known: boxes it shows itself, a
// probe window program, the real git, hand-written log lines.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/text_win.h"
#include "tests/support/hostile_messages.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

// The reading of message boxes, on boxes of the driver's own process whose kind is known: every
// icon a suite checks is only as good as this.
struct KnownBox {
  const char* name;
  UINT style;
  IconKind icon;
  std::vector<int> buttons;
};
// Lets GoogleTest name the box in its output instead of dumping the structure's bytes.
void PrintTo(const KnownBox& box, std::ostream* os) { *os << box.name; }

class DriverReadsBoxes : public ::testing::TestWithParam<KnownBox> {};

// MessageBoxW blocks until the box is answered, so it runs on a second thread while this one waits
// for the watcher's record. The text holds accented letters to check the conversion to UTF-8 as
// well.
TEST_P(DriverReadsBoxes, AsTheyWereShown) {
  const KnownBox& known = GetParam();
  // Watching starts before the box is shown. No answer function is given, and the last check
  // expects the box to have returned DefaultAnswer for what was recorded.
  BoxWatcher watcher(GetCurrentProcessId(), nullptr);
  int returned = 0;
  std::thread shower([&] {
    returned = MessageBoxW(nullptr, platform::ToWide("Texte \xC3\xA9prouv\xC3\xA9 : 1").c_str(),
                           L"Probe", known.style);
  });
  const bool seen = watcher.WaitForBoxes(1, std::chrono::seconds(10));
  shower.join();  // ends once the watcher has answered
  // Asserted only after the join: a failed ASSERT returns at once, and destroying a thread that is
  // still joinable ends the program. The join also makes `returned` readable here.
  ASSERT_TRUE(seen);
  const MessageBoxRecord box = watcher.Boxes().at(0);
  EXPECT_EQ(box.title, "Probe");
  EXPECT_EQ(box.text, "Texte \xC3\xA9prouv\xC3\xA9 : 1");
  EXPECT_EQ(box.icon, known.icon) << box;
  EXPECT_EQ(box.buttons, known.buttons) << box;
  EXPECT_EQ(box.owner, nullptr) << box;
  EXPECT_EQ(returned, DefaultAnswer(box)) << box;
}

// The names become part of the test names, so they may hold only letters and digits. The cases
// vary the icon and the button set separately: Warning appears with one button and with two.
INSTANTIATE_TEST_SUITE_P(
    DriverIcons, DriverReadsBoxes,
    ::testing::Values(
        KnownBox{"None", MB_OK, IconKind::None, {IDOK}},
        KnownBox{"Information", MB_OK | MB_ICONINFORMATION, IconKind::Information, {IDOK}},
        KnownBox{"Warning", MB_OK | MB_ICONWARNING, IconKind::Warning, {IDOK}},
        KnownBox{"Error", MB_OK | MB_ICONERROR, IconKind::Error, {IDOK}},
        KnownBox{"QuestionYesNo", MB_YESNO | MB_ICONQUESTION, IconKind::Question, {IDYES, IDNO}},
        KnownBox{"WarningOkCancel", MB_OKCANCEL | MB_ICONWARNING, IconKind::Warning, {IDOK, IDCANCEL}}),
    [](const auto& info) { return std::string(info.param.name); });

// A line is split at real tabs into folder, terminal prompt, owner window, command line and then
// one field per argument. Inside a field, backslash-t stands for a tab and a doubled backslash for
// one, so splitting has to come before unescaping.
TEST(DriverGitLog, ParsesEscapedFields) {
  const GitCall c = ParseGitCallLine("C:\\\\w\\\\a b\t<unset>\t<unset>\t\"x\\ty\" --z\tx\\ty\t--z\t");
  EXPECT_EQ(c.folder, "C:\\w\\a b");
  EXPECT_EQ(c.terminalPrompt, std::nullopt);
  EXPECT_EQ(c.ownerWindow, std::nullopt);
  EXPECT_EQ(c.commandLine, "\"x\ty\" --z");
  // The line ends in a tab, and the empty field after it is a real, empty argument.
  EXPECT_EQ(c.args, (std::vector<std::string>{"x\ty", "--z", ""}));
  // Here the final tab ends the third field, so the command line is empty and no argument fields
  // follow: four fields are the minimum.
  const GitCall d = ParseGitCallLine("C:\\\\\t0\t65810\t");
  EXPECT_EQ(d.folder, "C:\\");
  EXPECT_EQ(d.terminalPrompt, std::optional<std::string>("0"));
  EXPECT_EQ(d.ownerWindow, std::optional<std::string>("65810"));
  EXPECT_TRUE(d.args.empty());
  EXPECT_EQ(ParseGitCallLine("a\\r\\n\t1\t<unset>\tx").folder, "a\r\n");
  EXPECT_THROW(ParseGitCallLine("a\t1\tx"), std::runtime_error) << "three fields are too few";
}

// Git() is how later suites build their repositories: real git, through the bridge, and out of
// the call log that the product's calls are checked in.
TEST(DriverGit, SetsUpRealRepositoriesOutsideTheCallLog) {
  ClearGitCalls();
  std::string path;
  {
    TempDir repo;
    path = repo.Path();
    // Each setup step is an ASSERT because the next depends on it; later commands would only fail
    // in confusing ways.
    ASSERT_EQ(Git(path, {"init", "-q"}).exitCode, 0u);
    WriteFileBytes(repo / "a.txt", "a\n");
    ASSERT_EQ(Git(path, {"add", "a.txt"}).exitCode, 0u);
    // Accents, blanks and quotes in one argument must survive the trip both ways: the log output
    // below is compared byte for byte.
    const GitResult commit = Git(path, {"commit", "-q", "-m", "premi\xC3\xA8re \"fois\""});
    ASSERT_EQ(commit.exitCode, 0u) << commit;
    const GitResult log = Git(path, {"log", "--format=%s"});
    EXPECT_EQ(log.out, "premi\xC3\xA8re \"fois\"\n") << log;
    EXPECT_TRUE(IsDirectory(repo / ".git"));
    EXPECT_NE(Git(path, {"no-such-command"}).exitCode, 0u);
    // Checked after the failing command too, so neither success nor failure of Git() may add to
    // the log.
    EXPECT_TRUE(ReadGitCalls().empty());
  }
  // The inner block has ended, so the TempDir's destructor has run; it swallows its errors, and
  // this is where a failed removal shows.
  EXPECT_FALSE(PathExists(path)) << "TempDir left its repository behind";
}

// The driver's own quoting, as a real program's run-time library splits it: the bridge logs
// the argv it was given.
TEST(DriverQuoting, ReachesARealProgramAsGiven) {
  EXPECT_EQ(CommandTail({"--status", "-x"}), " --status -x") << "plain words stay bare";
  std::vector<std::string> args{"rev-parse", "--sq-quote", "a b", "", "C:\\x y\\", "say \"hi\\\""};
  args.insert(args.end(), std::begin(testing::kHostileMessages), std::end(testing::kHostileMessages));
  TempDir dir;
  ClearGitCalls();
  {
    Child git({GitExe(), CommandTail(args), dir.Path(), {}});
    // The log is read only after the program has exited, when its call has been recorded.
    ASSERT_TRUE(git.Wait(std::chrono::seconds(30)));
  }
  const std::vector<GitCall> calls = ReadGitCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, args) << calls[0];
}

// The window helpers, across processes, on a window whose controls are known.
TEST(DriverWindows, ReadAnotherProcesssWindowAndDriveIt) {
  LaunchOptions options;
  options.program = ProbeWindowExe();
  options.timeout = std::chrono::seconds(20);
  // Answers the probe's question with Yes, which lets its window close and the program end by
  // itself.
  options.answer = [](const MessageBoxRecord&) { return IDYES; };
  Session probe(std::move(options));
  const HWND w = probe.WaitForWindow("FerrovaneProbe");
  ASSERT_NE(w, nullptr);
  // An empty class name matches any class, leaving the title to decide.
  EXPECT_EQ(FindTopLevel(probe.ProcessId(), "", "Probe window"), w);
  EXPECT_EQ(FindTopLevel(probe.ProcessId(), "ferrovaneprobe"), w) << "class names ignore case";
  EXPECT_EQ(FindTopLevel(probe.ProcessId(), "FerrovaneProbe", "Other"), nullptr);
  EXPECT_EQ(Text(w), "Probe window");

  const HWND edit = Control(w, 101);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(ClassName(edit), "Edit");
  // The literal is split because "d" is a hexadecimal digit: unsplit, \xA9d would be read as one
  // escape.
  EXPECT_EQ(Text(edit), "\xC3\xA9" "dition");
  // The empty last row checks that nothing of the row before it remains in the shared buffer.
  EXPECT_EQ(ListViewItems(Control(w, 102)), (std::vector<std::string>{"un", "deux \xC3\xA9", ""}));
  EXPECT_EQ(Control(w, 999), nullptr);

  const HWND close = Control(w, 103);
  // Parent coordinates 10 to 90 and 100 to 124 make a button of 80 by 24; the client rectangle
  // starts at 0, so its right and bottom are that size.
  const RECT r = RectInParent(close);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.right, 90);
  EXPECT_EQ(r.bottom, 124);
  const RECT c = ClientRect(close);
  EXPECT_EQ(c.right, 80);
  EXPECT_EQ(c.bottom, 24);

  Click(close);
  ASSERT_TRUE(probe.WaitForBoxes(1));
  const RunResult& result = probe.WaitForExit();
  // Must hold before boxes[0] is touched.
  ASSERT_EQ(result.boxes.size(), 1u) << result;
  const MessageBoxRecord& box = result.boxes[0];
  EXPECT_EQ(box.text, "Fermer la fen\xC3\xAAtre ?") << box;
  EXPECT_EQ(box.icon, IconKind::Question) << box;
  EXPECT_EQ(box.buttons, (std::vector<int>{IDYES, IDNO})) << box;
  EXPECT_EQ(box.owner, w) << box;
  EXPECT_EQ(box.ownerTitle, "Probe window") << box;
  EXPECT_EQ(box.answer, IDYES);
  EXPECT_FALSE(result.timedOut) << result;
  EXPECT_EQ(result.exitCode, 7u) << result;
}

// Nobody closes the probe's window, so only the timeout can end the run. The elapsed time has just
// a lower bound, as a busy machine may take longer.
TEST(DriverLaunch, KillsAProgramAtItsTimeout) {
  LaunchOptions options;
  options.program = ProbeWindowExe();
  options.timeout = std::chrono::milliseconds(1500);
  const RunResult r = RunFerrovane(std::move(options));
  EXPECT_TRUE(r.timedOut) << r;
  EXPECT_GE(r.elapsed, std::chrono::milliseconds(1500)) << r;
}

}  // namespace
}  // namespace ferrovane::wine
