// RunGit against the real git behind the bridge: what git writes, how it is collected, what it
// receives.
#include <windows.h>

#include <gtest/gtest.h>

#include "git/git_runner.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/driver.h"

namespace {

namespace wine = ferrovane::wine;
using ferrovane::RunGit;

// A git alias that runs a shell command: git writes exactly what the command prints.
std::string ShellAlias(const std::string& command) { return "-c \"alias.x=!" + command + "\" x"; }

ferrovane::GitCall RunAndCollect(const std::string& args, const std::string& workDir = {}) {
  ferrovane::GitCall call;
  call.Command.Args = args;
  call.WorkDir = workDir;
  call.Output = "stale";
  call.Errors = "stale";
  RunGit(call);
  return call;
}

TEST(RunnerLaunch, MissingGitGivesTheLaunchFailureAndAMissingFolderIsSaidSo) {
  const std::string text = "Impossible de lancer 'C:\\Program Files\\Git\\cmd\\git.exe'.";
  {
    wine::NoGit noGit;
    const auto call = RunAndCollect("--version");
    EXPECT_EQ(call.ExitCode, -1);
    EXPECT_EQ(call.Output, "");
    EXPECT_EQ(call.Errors, text);
  }
  wine::TempDir dir;
  wine::ClearGitCalls();
  const auto call = RunAndCollect("--version", dir / "no such folder");
  EXPECT_EQ(call.ExitCode, -1);
  EXPECT_EQ(call.Output, "");
  EXPECT_EQ(call.Errors, "Le dossier « " + dir / "no such folder" + " » n’existe pas.");
  EXPECT_TRUE(wine::ReadGitCalls().empty()) << "git must not run";
}

TEST(RunnerCollection, LinesOfBothStreamsFollowTheLineRules) {
  const auto call = RunAndCollect(ShellAlias("printf 'a\\r\\n\\nb\\r\\n50%%\\r100%%\\nlast'; "
                                   "printf 'e1\\n\\n\\ne2\\r\\ne3' >&2; exit 3"));
  EXPECT_EQ(call.ExitCode, 3);
  EXPECT_EQ(call.Output, "a\nb\n50%100%\nlast\n");
  EXPECT_EQ(call.Errors, "e1\ne2\ne3\n");
}

TEST(RunnerCollection, Utf8LettersArriveAsTheSameLetters) {
  const auto call = RunAndCollect(ShellAlias("printf 'accentué — ✓\\n'; printf 'erreur: échec\\n' >&2"));
  EXPECT_EQ(call.ExitCode, 0);
  EXPECT_EQ(call.Output, "accentué — ✓\n");
  EXPECT_EQ(call.Errors, "erreur: échec\n");
}

TEST(RunnerCollection, InvalidUtf8IsReplacedNotDropped) {
  const auto call = RunAndCollect(ShellAlias("printf 'caf\\351\\n'"));
  EXPECT_EQ(call.Output, "caf\xEF\xBF\xBD\n");
}

// git holding a half-written output line while it fills standard error must not stall: both
// streams are read as they come.
TEST(RunnerCollection, ManyErrorLinesBehindAPartialOutputLine) {
  const auto call = RunAndCollect(ShellAlias("printf partial; i=0; while [ $i -lt 20000 ]; do "
                                   "echo \\\"warning: LF will be replaced by CRLF in f$i\\\" >&2; i=$((i+1)); "
                                   "done; printf ' end\\n'"));
  EXPECT_EQ(call.ExitCode, 0);
  EXPECT_EQ(call.Output, "partial end\n");
  size_t lines = 0;
  for (char c : call.Errors) lines += c == '\n';
  EXPECT_EQ(lines, 20000u);
  EXPECT_EQ(call.Errors.substr(0, 43), "warning: LF will be replaced by CRLF in f0\n");
}

// git gets its own environment; ours stays as it was, for whatever else we start.
TEST(RunnerInvocation, GitReceivesTheArgumentTextTheFolderAndNoPrompt) {
  wine::TempDir dir;
  wine::ClearGitCalls();
  const auto call = RunAndCollect("rev-parse --git-dir \"a b\"", dir.Path());
  EXPECT_NE(call.ExitCode, 0);
  EXPECT_NE(call.Errors.find("fatal"), std::string::npos) << call.Errors;

  const auto calls = wine::ReadGitCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].commandLine, "rev-parse --git-dir \"a b\"");
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{"rev-parse", "--git-dir", "a b"}));
  EXPECT_EQ(calls[0].terminalPrompt, "0");
  EXPECT_EQ(wine::ReadGitCalls()[0].folder.find(dir.Path()), 0u) << calls[0];
  EXPECT_EQ(GetEnvironmentVariableW(L"GIT_TERMINAL_PROMPT", nullptr, 0), 0u) << "our own environment is untouched";
}

// The user's click handled after git had ended, before the cycle that sees the end: git's outcome
// stands, a success as a failure.
TEST(RunnerStop, ARunThatHadEndedWhenTheStopCameKeepsItsOutcome) {
  for (const int code : {0, 3}) {
    ferrovane::GitCall call;
    call.Command.Args = ShellAlias("echo fini; exit " + std::to_string(code));
    call.Command.StoppedText = "arrêté";
    ferrovane::StartedGit run(call);
    ASSERT_EQ(WaitForSingleObject(run.EndHandle(), 20000), WAIT_OBJECT_0);
    run.Stop();
    while (!run.Poll()) Sleep(5);
    EXPECT_FALSE(call.Cancelled) << code;
    EXPECT_EQ(call.ExitCode, code);
    EXPECT_EQ(call.Output, "fini\n");
    EXPECT_EQ(call.Errors, "");
  }
}

// A stop says what its command says of one, and nothing of git's.
TEST(RunnerStop, ARunStillGoingIsCancelledWithItsCommandsText) {
  ferrovane::GitCall call;
  call.Command.Args = ShellAlias("echo début; echo erreur >&2; exec sleep 30");
  call.Command.StoppedText = "arrêté";
  ferrovane::StartedGit run(call);
  while (run.LastLine().empty() && !run.Poll()) Sleep(5);
  run.Stop();
  while (!run.Poll()) Sleep(5);
  EXPECT_TRUE(call.Cancelled);
  EXPECT_EQ(call.ExitCode, -1);
  EXPECT_EQ(call.Output, "");
  EXPECT_EQ(call.Errors, "arrêté\n");
}

TEST(RunnerInvocation, EmptyArgsRunGitWithNoArgument) {
  wine::ClearGitCalls();
  const auto call = RunAndCollect("");
  EXPECT_EQ(call.ExitCode, 1);  // git alone prints its usage and fails
  const auto calls = wine::ReadGitCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].commandLine, "");
  EXPECT_TRUE(calls[0].args.empty());
}

}  // namespace

namespace {

// Outside a repository, a shell alias runs in git's own working folder: pwd shows what git got.
TEST(RunnerInvocation, AFolderWithBlanksAndAccentsIsTheWorkingFolder) {
  wine::TempDir dir;
  for (const char* name : {"plain", "with blank", "accentué", "mon projet é"}) {
    const std::string folder = dir / name;
    wine::CreateFolder(folder);
    for (const std::string& workDir : {folder, folder + "\\"}) {
      SCOPED_TRACE(workDir);
      wine::ClearGitCalls();
      const auto call = RunAndCollect(ShellAlias("pwd"), workDir);
      EXPECT_EQ(call.ExitCode, 0) << call.Errors;
      const std::string tail = std::string("/") + name + "\n";
      ASSERT_GE(call.Output.size(), tail.size()) << call.Output;
      EXPECT_EQ(call.Output.substr(call.Output.size() - tail.size()), tail) << call.Output;
      const auto calls = wine::ReadGitCalls();
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_TRUE(wine::SamePath(calls[0].folder, folder)) << calls[0];
    }
  }
}

}  // namespace
