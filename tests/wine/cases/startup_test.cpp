// What Ferrovane.exe does at start, seen from outside: one "git --version" in its own folder
// with prompts off, the warning when git is missing or is no git (before anything else the mode
// shows), the settings folder in Documents, exit code 0.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/wine/cases/program_texts.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

constexpr char kTitle[] = "Ferrovane";
constexpr char kGitMissing[] =
    "Git n'est pas d\xC3\xA9tect\xC3\xA9 \xC3\xA0 l'emplacement pr\xC3\xA9vu : "
    "C:\\Program Files\\Git\\cmd\\git.exe\n\nInstallez Git for Windows, puis relancez Ferrovane.";
// No parameters: start-up, then the first-run question; Yes opens the assistant, which the
// tests close, so that the program ends.
constexpr char kStartupTail[] = "";

int AnswerYesToTheQuestion(const MessageBoxRecord& box) {
  return box.text == kFirstRunQuestion ? IDYES : DefaultAnswer(box);
}

// Closes the assistant that Yes opened, and waits for the end.
const RunResult& CloseAssistantAndWait(Session& session) {
  if (HWND assistant = session.WaitForWindow({}, kAssistantTitle)) PostMessageW(assistant, WM_CLOSE, 0, 0);
  return session.WaitForExit();
}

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
    options.answer = AnswerYesToTheQuestion;
    Session session(std::move(options));
    return CloseAssistantAndWait(session);
  }

  TempDir work_;
};

// Only the first-run question, which comes after start-up.
void ExpectOnlyTheQuestion(const RunResult& r) {
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].text, kFirstRunQuestion) << r;
}

void ExpectOneGitMissingWarning(const RunResult& r) {
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[1].text, kFirstRunQuestion) << r;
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

TEST_F(StartupWithGit, ShowsNoBoxOfItsOwnAndExitsWithZero) {
  const RunResult r = Start();
  EXPECT_FALSE(r.timedOut) << r;
  EXPECT_EQ(r.exitCode, 0u) << r;
  ExpectOnlyTheQuestion(r);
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

// No window of ours owns the credential manager's: one named by whoever started us is not ours.
TEST_F(StartupWithGit, NamesNoWindowToGitWhateverItsEnvironmentSays) {
  for (const EnvChange& change :
       {EnvChange::Unset("GCM_MODAL_PARENTHWND"), EnvChange::Set("GCM_MODAL_PARENTHWND", "65810")}) {
    ClearGitCalls();
    const RunResult r = Start({change});
    const std::vector<GitCall> calls = ReadGitCalls();
    ASSERT_EQ(calls.size(), 1u) << r;
    EXPECT_EQ(calls[0].ownerWindow, std::nullopt)
        << calls[0] << " with GCM_MODAL_PARENTHWND " << change.value.value_or("unset");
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
  ExpectOnlyTheQuestion(r);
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
  EXPECT_EQ(session.Boxes().size(), 1u) << "the question came before the warning's answer";
  const MessageBoxRecord box = session.Boxes().at(0);
  EXPECT_EQ(box.text, kGitMissing) << box;
  AnswerMessageBox(box.window, IDOK);
  ASSERT_TRUE(session.WaitForBoxes(2));
  const MessageBoxRecord question = session.Boxes().at(1);
  EXPECT_EQ(question.text, kFirstRunQuestion) << question;
  AnswerMessageBox(question.window, IDYES);
  const RunResult& r = CloseAssistantAndWait(session);
  EXPECT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.exitCode, 0u) << r;
  EXPECT_TRUE(IsDirectory(SettingsFolder())) << r;
}

// The check of git runs beside the mode's first git runs, but its warning is still the first
// thing shown, whatever the mode: no other box, no window and no output until it is answered;
// then the mode shows what it has to. git is missing, or answers without "git version".
TEST_F(StartupWithoutGit, TheWarningComesBeforeAnythingTheModeShows) {
  const std::string folder = " --repo \"" + work_.Path() + "\"";
  struct Case {
    const char* what;
    std::string tail;
    bool window;                      // the main window shows after the warning (then closed)
    std::vector<std::string> after;   // the boxes that follow the warning, missing git / no git
    std::vector<std::string> afterNotGit;
    const char* outNotGit;            // standard output when git is no git (none when missing)
  } cases[] = {
      {"--status", " --status" + folder, false,
       {"Échec: \nImpossible de lancer 'C:\\Program Files\\Git\\cmd\\git.exe'."}, {}, "hello\n\r\n"},
      {"a refused remote", " --push --remote -x" + folder, false, {"Échec: \nNom de remote invalide : -x"},
       {"Échec: \nNom de remote invalide : -x"}, ""},
      {"the window", folder, true, {}, {}, ""},
  };
  for (const bool missing : {true, false}) {
    std::optional<NoGit> noGit;
    std::optional<GitReplacedBy> notGit;
    if (missing) {
      noGit.emplace();
    } else {
      notGit.emplace(NotGitExe());
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (missing ? ", git missing" : ", git no git"));
      LaunchOptions options;
      options.tail = c.tail;
      options.workDir = work_.Path();
      options.answer = [](const MessageBoxRecord& box) { return box.text == kGitMissing ? kLeaveOpen : IDOK; };
      Session session(std::move(options));
      ASSERT_TRUE(session.WaitForBoxes(1));
      Sleep(300);
      const std::vector<MessageBoxRecord> first = session.Boxes();
      ASSERT_EQ(first.size(), 1u);
      EXPECT_EQ(first[0].text, kGitMissing) << first[0];
      EXPECT_EQ(FindTopLevel(session.ProcessId(), {}, kMainWindowTitle), nullptr) << "the window before the warning";
      EXPECT_TRUE(session.Running());
      AnswerMessageBox(first[0].window, IDOK);
      if (c.window) {
        const HWND main = session.WaitForWindow({}, kMainWindowTitle);
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(main) && session.Boxes().size() >= (missing ? 2u : 1u); }));
        PostMessageW(main, WM_CLOSE, 0, 0);
      }
      const RunResult& r = session.WaitForExit();
      EXPECT_FALSE(r.timedOut) << r;
      EXPECT_EQ(r.out, missing ? "" : c.outNotGit) << r;
      if (c.window) continue;
      const std::vector<std::string>& after = missing ? c.after : c.afterNotGit;
      ASSERT_EQ(r.boxes.size(), 1 + after.size()) << r;
      for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(r.boxes[1 + i].text, after[i]) << r.boxes[1 + i];
    }
  }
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

}  // namespace
}  // namespace ferrovane::wine
