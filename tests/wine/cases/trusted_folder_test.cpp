// Which folders git's refusal of another user's repository may be trusted for: only one the user
// named. The program's own folder, where the tools run when the IDE passes no file and no project
// is open, is anyone's to plant a repository in; a folder whose name holds brackets is a folder
// like any other; and a configuration that git cannot write says so and runs nothing again.
// As in the other Dubious suites, the Linux git behind the bridge sees another owner everywhere.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/wine/cases/git_calls.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/cases/trust_fixture.h"
#include "platform/text_win.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using Args = std::vector<std::string>;

constexpr char kQuestion[] =
    "Git refuse ce dépôt : il appartient à un autre utilisateur.\nLui faire confiance et réessayer ?\n\n";
constexpr char kNoFolderChosen[] =
    "\n\nAucun dossier de dépôt n’a été choisi : enregistrez la source dans le dossier de votre dépôt, ou "
    "choisissez-le dans la fenêtre.";

std::string TopLevel(const std::string& folder) {
  std::string text = MustGit(folder, {"rev-parse", "--show-toplevel"});
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

std::vector<Args> CallArgs() {
  std::vector<Args> args;
  for (const GitCall& call : ReadGitCalls())
    if (!IsTheCheck(call)) args.push_back(call.args);
  return args;
}

bool AnyConfigRun() {
  const std::vector<Args> calls = CallArgs();
  return std::any_of(calls.begin(), calls.end(), [](const Args& a) { return !a.empty() && a[0] == "config"; });
}

// Non to the first run's question (the window opens then), Oui to any other.
int NonToTheFirstRunOuiToTheRest(const MessageBoxRecord& box) {
  if (box.buttons != std::vector<int>{IDYES, IDNO}) return DefaultAnswer(box);
  return box.text == kFirstRunQuestion ? IDNO : IDYES;
}

LaunchOptions DubiousRun(const std::vector<std::string>& words) {
  LaunchOptions options;
  options.tail = FerrovaneTail(words);
  options.env = {EnvChange::Unset("PB_TOOL_Project"), EnvChange::Set("GIT_TEST_ASSUME_DIFFERENT_OWNER", "1")};
  options.answer = NonToTheFirstRunOuiToTheRest;
  return options;
}

void ExpectEndsWith(const std::string& text, const std::string& end) {
  ASSERT_GE(text.size(), end.size()) << text;
  EXPECT_EQ(text.substr(text.size() - end.size()), end) << text;
}

// A copy of Ferrovane.exe in a folder that another user made a repository of, whose file-system
// monitor is a marker command: git runs it at the first status that honours the configuration.
TEST(DubiousFolder, TheProgramsOwnFolderIsNeverOfferedWhenNobodyNamedOne) {
  TempDir dir;
  const std::string tools = dir / "Outils";
  CreateFolder(tools);
  const std::string program = JoinPath(tools, "Ferrovane.exe");
  ASSERT_TRUE(CopyFileW(platform::ToWide(FerrovaneExe()).c_str(), platform::ToWide(program).c_str(), FALSE));
  MustGit(tools, {"init", "-q"});
  MustGit(tools, {"config", "core.fsmonitor", "touch ../fsmonitor-ran"});
  const std::string planted = TopLevel(tools);
  const std::string marker = dir / "fsmonitor-ran";
  TrustOnly trust(tools, {});
  const std::string refusal = "Échec: \nfatal: detected dubious ownership in repository at '" + planted + "'";

  // A tool of the IDE on an unsaved source, with no project open.
  ClearGitCalls();
  LaunchOptions options = DubiousRun({"--status", "--project", ""});
  options.program = program;
  const RunResult r = RunFerrovane(options);
  ASSERT_EQ(r.boxes.size(), 1u) << "no question, the failure alone" << r;
  EXPECT_EQ(r.boxes[0].title, "Git status");
  EXPECT_EQ(r.boxes[0].icon, IconKind::Error);
  EXPECT_EQ(r.boxes[0].text.rfind(refusal, 0), 0u) << r.boxes[0];
  ExpectEndsWith(r.boxes[0].text, kNoFolderChosen);
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(AnyConfigRun()) << "nothing written to git's configuration";

  // Started with no parameter, Non to the installation: the window opens on the same folder.
  ClearGitCalls();
  options = DubiousRun({});
  options.program = program;
  options.tail.clear();
  {
    Session session(options);
    const HWND main = session.WaitForWindow({}, kMainWindowTitle, std::chrono::seconds(15));
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitFor([&] { return session.Boxes().size() >= 2 && IsWindowEnabled(main); })) << session.Boxes().size();
    const auto boxes = session.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, kFirstRunQuestion);
    EXPECT_EQ(boxes[1].title, "Git status");
    EXPECT_EQ(boxes[1].text.rfind(refusal, 0), 0u) << boxes[1];
    ExpectEndsWith(boxes[1].text, kNoFolderChosen);
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_FALSE(session.WaitForExit().timedOut);
  }
  EXPECT_FALSE(AnyConfigRun());
  EXPECT_FALSE(PathExists(marker)) << "the planted repository's program ran";
}

// git compares safe.directory literally ("*" alone is special): "[" and "]" are letters.
TEST(DubiousFolder, AFolderWhoseNameHoldsBracketsIsOfferedLikeAnyOther) {
  TempDir dir;
  const std::string folder = dir / "projet [v2]";
  CreateFolder(folder);
  MustGit(folder, {"init", "-q"});
  WriteFileBytes(JoinPath(folder, "jeu.pb"), "; jeu\n");
  const std::string work = TopLevel(folder);
  TrustOnly trust(folder, {});
  ClearGitCalls();
  const RunResult r = RunFerrovane(DubiousRun({"--status", "--repo", folder}));
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git status");
  EXPECT_EQ(r.boxes[0].text, kQuestion + work);
  EXPECT_EQ(r.out, "?? jeu.pb\n\r\n") << r;
  const Args status{"-c", "core.quotePath=false", "status", "--porcelain"};
  EXPECT_EQ(CallArgs(), (std::vector<Args>{status, {"config", "--global", "--add", "safe.directory", work}, status}));
}

// The global configuration taken by another git (its lock file there): Oui cannot record the
// trust, and the box says what git said instead of running the refused status again.
TEST(DubiousFolder, ATrustThatGitCannotWriteShowsGitsErrorsAndRunsNothingAgain) {
  RepoWithRemote repo;
  const std::string work = TopLevel(repo.Work());
  TrustOnly trust(repo.Work(), {});
  const char* const global = std::getenv("GIT_CONFIG_GLOBAL");  // the session's, a Linux path
  ASSERT_NE(global, nullptr);
  std::string lock = std::string("Z:") + global + ".lock";
  std::replace(lock.begin(), lock.end(), '/', '\\');
  WriteFileBytes(lock, "");
  ClearGitCalls();
  const RunResult r = RunFerrovane(DubiousRun({"--status", "--repo", repo.Work()}));
  RemoveTree(lock);
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[0].text, kQuestion + work);
  EXPECT_EQ(r.boxes[1].title, "Git status");
  EXPECT_EQ(r.boxes[1].icon, IconKind::Error);
  EXPECT_EQ(r.boxes[1].text.rfind("Échec: \nerror: could not lock config file ", 0), 0u) << r.boxes[1];
  EXPECT_EQ(r.out, "");
  const Args status{"-c", "core.quotePath=false", "status", "--porcelain"};
  EXPECT_EQ(CallArgs(), (std::vector<Args>{status, {"config", "--global", "--add", "safe.directory", work}}))
      << "the status was not run again";
}

}  // namespace
}  // namespace ferrovane::wine
