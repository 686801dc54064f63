// What Ferrovane.exe does at start, seen from outside: one "git --version" in its own folder
// with prompts off, the warning when git is missing or is no git, the settings folder in
// Documents, exit code 0.
#include <gtest/gtest.h>

#include <thread>

#include "platform/text_win.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

constexpr char kTitle[] = "Ferrovane";
constexpr char kGitMissing[] =
    "Git n'est pas d\xC3\xA9tect\xC3\xA9 \xC3\xA0 l'emplacement pr\xC3\xA9vu : "
    "C:\\Program Files\\Git\\cmd\\git.exe";
// No parameters: start-up, then the first-run mode.
constexpr char kStartupTail[] = "";

std::string SettingsFolder() { return JoinPath(DocumentsFolder(), "Ferrovane"); }

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGitCalls();
    RemoveTree(SettingsFolder());
  }
  RunResult Start(std::vector<EnvChange> env = {}) {
    LaunchOptions options;
    options.tail = kStartupTail;
    options.workDir = work_.Path();
    options.env = std::move(env);
    return RunFerrovane(std::move(options));
  }

  TempDir work_;
};

void ExpectOneGitMissingWarning(const RunResult& r) {
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  const MessageBoxRecord& box = r.boxes[0];
  EXPECT_EQ(box.title, kTitle) << box;
  EXPECT_EQ(box.text, kGitMissing) << box;
  EXPECT_EQ(box.icon, IconKind::Warning) << box;
  EXPECT_EQ(box.buttons, std::vector<int>{IDOK}) << box;
  EXPECT_EQ(box.owner, nullptr) << box;
  EXPECT_FALSE(r.timedOut) << r;
  EXPECT_EQ(r.exitCode, 0u) << r;
}

using StartupWithGit = StartupTest;

TEST_F(StartupWithGit, ShowsNoBoxAndExitsWithZero) {
  const RunResult r = Start();
  EXPECT_FALSE(r.timedOut) << r;
  EXPECT_EQ(r.exitCode, 0u) << r;
  EXPECT_TRUE(r.boxes.empty()) << r;
}

TEST_F(StartupWithGit, RunsGitVersionOnceInItsOwnFolder) {
  const RunResult r = Start();
  const std::vector<GitCall> calls = ReadGitCalls();
  ASSERT_EQ(calls.size(), 1u) << r;
  EXPECT_EQ(calls[0].args, std::vector<std::string>{"--version"}) << calls[0];
  EXPECT_EQ(calls[0].folder, work_.Path()) << calls[0];
}

TEST_F(StartupWithGit, TurnsGitPromptsOffWhateverItsEnvironmentSays) {
  for (const EnvChange& change : {EnvChange::Unset("GIT_TERMINAL_PROMPT"),
                                  EnvChange::Set("GIT_TERMINAL_PROMPT", "1")}) {
    ClearGitCalls();
    const RunResult r = Start({change});
    const std::vector<GitCall> calls = ReadGitCalls();
    ASSERT_EQ(calls.size(), 1u) << r;
    EXPECT_EQ(calls[0].terminalPrompt, std::optional<std::string>("0"))
        << calls[0] << " with GIT_TERMINAL_PROMPT " << change.value.value_or("unset");
  }
}

TEST_F(StartupWithGit, CreatesTheSettingsFolderInDocuments) {
  ASSERT_FALSE(PathExists(SettingsFolder()));
  const RunResult r = Start();
  EXPECT_TRUE(IsDirectory(SettingsFolder())) << SettingsFolder() << "; " << r;
}

TEST_F(StartupWithGit, KeepsAnExistingSettingsFolderAndItsContent) {
  CreateFolder(SettingsFolder());
  const std::string kept = JoinPath(SettingsFolder(), "kept.txt");
  WriteFileBytes(kept, "kept");
  const RunResult r = Start();
  EXPECT_TRUE(r.boxes.empty()) << r;
  ASSERT_TRUE(PathExists(kept)) << r;
  EXPECT_EQ(ReadFileBytes(kept), "kept");
}

using StartupWithoutGit = StartupTest;

TEST_F(StartupWithoutGit, WarnsOnceThenGoesOn) {
  NoGit noGit;
  const RunResult r = Start();
  ExpectOneGitMissingWarning(r);
  EXPECT_TRUE(IsDirectory(SettingsFolder())) << "start-up went on after the warning; " << r;
}

TEST_F(StartupWithoutGit, WaitsForTheWarningBeforeGoingOn) {
  NoGit noGit;
  LaunchOptions options;
  options.tail = kStartupTail;
  options.workDir = work_.Path();
  options.answer = [](const MessageBoxRecord&) { return kLeaveOpen; };
  Session session(std::move(options));
  ASSERT_TRUE(session.WaitForBoxes(1));
  Sleep(300);
  EXPECT_TRUE(session.Running());
  EXPECT_FALSE(PathExists(SettingsFolder())) << "the settings folder came before the warning's answer";
  const MessageBoxRecord box = session.Boxes().at(0);
  EXPECT_EQ(box.text, kGitMissing) << box;
  AnswerMessageBox(box.window, IDOK);
  const RunResult& r = session.WaitForExit();
  EXPECT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.exitCode, 0u) << r;
  EXPECT_TRUE(IsDirectory(SettingsFolder())) << r;
}

TEST_F(StartupWithoutGit, WarnsWhenGitIsNoGit) {
  GitReplacedBy notGit(NotGitExe());
  ExpectOneGitMissingWarning(Start());
  EXPECT_TRUE(IsDirectory(SettingsFolder()));
}

TEST_F(StartupWithoutGit, WarnsWhenGitIsNoProgram) {
  const std::string junk = work_ / "junk.exe";
  WriteFileBytes(junk, "this is not a program\r\n");
  GitReplacedBy notAProgram(junk);
  ExpectOneGitMissingWarning(Start());
}

// The driver's reading of message boxes, on boxes of its own process whose kind is known: the
// warning test above is only as good as this.
struct KnownBox {
  const char* name;
  UINT style;
  IconKind icon;
  std::vector<int> buttons;
};
void PrintTo(const KnownBox& box, std::ostream* os) { *os << box.name; }

class StartupDriverReadsBoxes : public ::testing::TestWithParam<KnownBox> {};

TEST_P(StartupDriverReadsBoxes, AsTheyWereShown) {
  const KnownBox& known = GetParam();
  BoxWatcher watcher(GetCurrentProcessId(), nullptr);
  int returned = 0;
  std::thread shower([&] {
    returned = MessageBoxW(nullptr, platform::ToWide("Texte \xC3\xA9prouv\xC3\xA9 : 1").c_str(),
                           L"Probe", known.style);
  });
  const bool seen = watcher.WaitForBoxes(1, std::chrono::seconds(10));
  shower.join();  // ends once the watcher has answered
  ASSERT_TRUE(seen);
  const MessageBoxRecord box = watcher.Boxes().at(0);
  EXPECT_EQ(box.title, "Probe");
  EXPECT_EQ(box.text, "Texte \xC3\xA9prouv\xC3\xA9 : 1");
  EXPECT_EQ(box.icon, known.icon) << box;
  EXPECT_EQ(box.buttons, known.buttons) << box;
  EXPECT_EQ(box.owner, nullptr) << box;
  EXPECT_EQ(returned, DefaultAnswer(box)) << box;
}

INSTANTIATE_TEST_SUITE_P(
    StartupIcons, StartupDriverReadsBoxes,
    ::testing::Values(
        KnownBox{"None", MB_OK, IconKind::None, {IDOK}},
        KnownBox{"Information", MB_OK | MB_ICONINFORMATION, IconKind::Information, {IDOK}},
        KnownBox{"Warning", MB_OK | MB_ICONWARNING, IconKind::Warning, {IDOK}},
        KnownBox{"Error", MB_OK | MB_ICONERROR, IconKind::Error, {IDOK}},
        KnownBox{"QuestionYesNo", MB_YESNO | MB_ICONQUESTION, IconKind::Question, {IDYES, IDNO}},
        KnownBox{"WarningOkCancel", MB_OKCANCEL | MB_ICONWARNING, IconKind::Warning, {IDOK, IDCANCEL}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartupDriverGitLog, ParsesEscapedFields) {
  const GitCall c = ParseGitCallLine("C:\\\\w\\\\a b\t<unset>\t\"x\\ty\" --z\tx\\ty\t--z\t");
  EXPECT_EQ(c.folder, "C:\\w\\a b");
  EXPECT_EQ(c.terminalPrompt, std::nullopt);
  EXPECT_EQ(c.commandLine, "\"x\ty\" --z");
  EXPECT_EQ(c.args, (std::vector<std::string>{"x\ty", "--z", ""}));
  const GitCall d = ParseGitCallLine("C:\\\\\t0\t");
  EXPECT_EQ(d.folder, "C:\\");
  EXPECT_EQ(d.terminalPrompt, std::optional<std::string>("0"));
  EXPECT_TRUE(d.args.empty());
  EXPECT_EQ(ParseGitCallLine("a\\r\\n\t1\tx").folder, "a\r\n");
}

// Git() is how later suites build their repositories: real git, through the bridge, and out of
// the call log that the product's calls are checked in.
TEST(StartupDriverGit, SetsUpRealRepositoriesOutsideTheCallLog) {
  ClearGitCalls();
  std::string path;
  {
    TempDir repo;
    path = repo.Path();
    ASSERT_EQ(Git(path, {"init", "-q"}).exitCode, 0u);
    WriteFileBytes(repo / "a.txt", "a\n");
    ASSERT_EQ(Git(path, {"add", "a.txt"}).exitCode, 0u);
    const GitResult commit = Git(path, {"commit", "-q", "-m", "premi\xC3\xA8re \"fois\""});
    ASSERT_EQ(commit.exitCode, 0u) << commit;
    const GitResult log = Git(path, {"log", "--format=%s"});
    EXPECT_EQ(log.out, "premi\xC3\xA8re \"fois\"\n") << log;
    EXPECT_TRUE(IsDirectory(repo / ".git"));
    EXPECT_NE(Git(path, {"no-such-command"}).exitCode, 0u);
    EXPECT_TRUE(ReadGitCalls().empty());
  }
  EXPECT_FALSE(PathExists(path)) << "TempDir left its repository behind";
}

TEST(StartupDriverQuoting, SplitsBackAsGiven) {
  EXPECT_EQ(CommandTail({"--status"}), " --status");
  EXPECT_EQ(CommandTail({"a b", ""}), " \"a b\" \"\"");
  EXPECT_EQ(QuoteArgument("C:\\x y\\"), "\"C:\\x y\\\\\"");
  EXPECT_EQ(QuoteArgument("say \"hi\\\""), "\"say \\\"hi\\\\\\\"\"");
}

}  // namespace
}  // namespace ferrovane::wine
