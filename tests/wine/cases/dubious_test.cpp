// A repository that git calls dubious (owned by another user, as on a network share): Ferrovane
// asks whether to trust it when it is the chosen folder itself, and on Oui records the exception
// and runs the operation again; a repository above the folder, or a path a server names, is
// never trusted. The Linux git behind the bridge is made to see another owner everywhere
// (GIT_TEST_ASSUME_DIFFERENT_OWNER), with only the remote trusted; the bridge names refused
// repositories by their drive paths, as Git for Windows does.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/wine/cases/git_calls.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/cases/trust_fixture.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using Args = std::vector<std::string>;

std::string TrimmedLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

RunResult Push(const RepoWithRemote& repo, int answer) {
  LaunchOptions options;
  options.tail = FerrovaneTail({"--push", "--repo", repo.Work()});
  options.env = {EnvChange::Unset("PB_TOOL_Project"), EnvChange::Set("GIT_TEST_ASSUME_DIFFERENT_OWNER", "1")};
  options.answer = [answer](const MessageBoxRecord& box) {
    return box.buttons == std::vector<int>{IDYES, IDNO} ? answer : DefaultAnswer(box);
  };
  return RunFerrovane(options);
}

// The runs of the operations, the check of git (which runs beside the first) left out.
std::vector<Args> CallArgs() {
  std::vector<Args> args;
  for (const GitCall& call : ReadGitCalls())
    if (!IsTheCheck(call)) args.push_back(call.args);
  return args;
}

// The repository's top level as Git for Windows writes it ("C:/x/y").
std::string TopLevel(const std::string& folder) {
  return TrimmedLine(MustGit(folder, {"rev-parse", "--show-toplevel"}));
}

bool AnyConfigRun() {
  const std::vector<Args> calls = CallArgs();
  return std::any_of(calls.begin(), calls.end(), [](const Args& a) { return !a.empty() && a[0] == "config"; });
}

// Oui to any question: a test that it is never asked.
int YesToAll(const MessageBoxRecord& box) {
  return box.buttons == std::vector<int>{IDYES, IDNO} ? IDYES : DefaultAnswer(box);
}

TEST(DubiousRepository, AsksWhetherToTrustItAndOuiMakesThePushWork) {
  RepoWithRemote repo;
  repo.Write("b.txt", "b");
  MustGit(repo.Work(), {"add", "b.txt"});
  MustGit(repo.Work(), {"commit", "-q", "-m", "second"});
  const std::string work = TopLevel(repo.Work());
  // git checks a remote given as a path by that path as written (origin is "../remote.git").
  TrustOnly trust(repo.Work(), {"../remote.git"});
  const std::string question =
      "Git refuse ce dépôt : il appartient à un autre utilisateur.\nLui faire confiance et réessayer ?\n\n" + work;
  // The push's first run, the lookup of the branch HEAD names, meets the refusal.
  const Args lookup{"--no-pager", "symbolic-ref", "-q", "HEAD"};
  const Args push{"push", "origin", "main"};
  const Args trustIt{"config", "--global", "--add", "safe.directory", work};

  ClearGitCalls();
  RunResult r = Push(repo, IDNO);
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git push");
  EXPECT_EQ(r.boxes[0].text, question);
  EXPECT_EQ(r.boxes[0].icon, IconKind::None);
  EXPECT_EQ(r.boxes[0].defaultButton, IDNO) << "Enter does not trust";
  EXPECT_EQ(r.boxes[1].title, "Git push");
  EXPECT_EQ(r.boxes[1].text.rfind("Échec: \nfatal: detected dubious ownership in repository at '" + work + "'", 0), 0u)
      << "Non: git's failure, as without the question";
  std::vector<Args> calls = CallArgs();
  EXPECT_EQ(calls, std::vector<Args>{lookup}) << "nothing trusted, nothing run again, no push";
  EXPECT_TRUE(repo.RemoteLog().empty()) << "nothing pushed";

  ClearGitCalls();
  r = Push(repo, IDYES);
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[0].text, question);
  EXPECT_EQ(r.boxes[1].title, "Git push");
  EXPECT_EQ(r.boxes[1].text.rfind("OK:", 0), 0u) << r.boxes[1];
  calls = CallArgs();
  EXPECT_EQ(calls, (std::vector<Args>{lookup, trustIt, lookup, push}));
  EXPECT_EQ(repo.RemoteLog(), (std::vector<std::string>{"second", "first"}));

  ClearGitCalls();
  r = Push(repo, IDYES);
  ASSERT_EQ(r.boxes.size(), 1u) << "trusted from now on: no question" << r;
  EXPECT_EQ(r.boxes[0].text.rfind("OK:", 0), 0u) << r.boxes[0];
}

// The main window's opening: its status is the run that meets the refusal first.
TEST(DubiousRepository, TheWindowAsksAtItsOpeningAndOuiShowsItsStatusAndBranches) {
  constexpr int kStatusList = 13, kBranchChooser = 21;
  RepoWithRemote repo;
  repo.Write("new.txt", "n");
  const std::string work = TopLevel(repo.Work());
  TrustOnly trust(repo.Work(), {"../remote.git"});
  LaunchOptions options;
  options.tail = FerrovaneTail({"--repo", repo.Work()});
  options.env = {EnvChange::Unset("PB_TOOL_Project"), EnvChange::Set("GIT_TEST_ASSUME_DIFFERENT_OWNER", "1")};
  options.answer = YesToAll;
  ClearGitCalls();
  Session session(options);
  const HWND main = session.WaitForWindow({}, kMainWindowTitle, std::chrono::seconds(15));
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(WaitFor([&] { return ListViewItems(Control(main, kStatusList)) == std::vector<std::string>{"?? new.txt"}; }))
      << ::testing::PrintToString(ListViewItems(Control(main, kStatusList)));
  EXPECT_TRUE(WaitFor([&] { return ComboBoxItems(Control(main, kBranchChooser)) == std::vector<std::string>{"main"}; }))
      << "the real branches: " << ::testing::PrintToString(ComboBoxItems(Control(main, kBranchChooser)));
  const auto boxes = session.Boxes();
  ASSERT_EQ(boxes.size(), 1u) << "the question alone, no failure box";
  EXPECT_EQ(boxes[0].title, "Git status");
  EXPECT_EQ(boxes[0].text,
            "Git refuse ce dépôt : il appartient à un autre utilisateur.\nLui faire confiance et réessayer ?\n\n" + work);
  const std::vector<Args> calls = CallArgs();
  EXPECT_NE(std::find(calls.begin(), calls.end(), Args{"config", "--global", "--add", "safe.directory", work}),
            calls.end());
  // The opening's four runs (the check among them) start before the window exists; the trust
  // and the two runs made again come once it shows, and belong to it.
  const std::vector<GitCall> logged = ReadGitCalls();
  ASSERT_EQ(logged.size(), 7u) << ::testing::PrintToString(calls);
  EXPECT_EQ(logged[4].args, (Args{"config", "--global", "--add", "safe.directory", work}));
  for (size_t i = 0; i < logged.size(); ++i)
    EXPECT_EQ(logged[i].ownerWindow, i < 4 ? std::nullopt : OwnedBy(main)) << logged[i];
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_FALSE(session.WaitForExit().timedOut);
}

// A repository above the chosen folder, which anyone may have made there (a shared disk's
// root, C:\Work): once trusted, its configuration would run its programs. Here its fsmonitor is
// a marker command that git would run at the first status it honours.
TEST(DubiousRepository, ARepositoryAboveTheChosenFolderIsNeverTrusted) {
  constexpr int kStatusList = 13;
  RepoWithRemote repo;
  const std::string planted = TopLevel(repo.Work());
  MustGit(repo.Work(), {"config", "core.fsmonitor", "touch ../fsmonitor-ran"});
  const std::string chosen = repo / "mon-projet";
  CreateFolder(chosen);
  WriteFileBytes(JoinPath(chosen, "jeu.pb"), "; jeu\n");
  const std::string marker = JoinPath(repo.Root(), "fsmonitor-ran");
  TrustOnly trust(repo.Work(), {});
  const std::string refusal = "Échec: \nfatal: detected dubious ownership in repository at '" + planted + "'";
  const std::string why = "\n\nCe dépôt appartient à un autre utilisateur et se trouve au-dessus du dossier choisi : " +
                          planted + "\nPour lui faire confiance, ouvrez son propre dossier dans la fenêtre.";
  const auto expectRefused = [&](const std::vector<MessageBoxRecord>& boxes) {
    ASSERT_EQ(boxes.size(), 1u) << "no question, the failure alone";
    EXPECT_EQ(boxes[0].title, "Git status");
    EXPECT_EQ(boxes[0].icon, IconKind::Error);
    EXPECT_EQ(boxes[0].text.rfind(refusal, 0), 0u) << boxes[0];
    ASSERT_GE(boxes[0].text.size(), why.size()) << boxes[0];
    EXPECT_EQ(boxes[0].text.substr(boxes[0].text.size() - why.size()), why) << boxes[0];
  };
  LaunchOptions options;
  options.env = {EnvChange::Unset("PB_TOOL_Project"), EnvChange::Set("GIT_TEST_ASSUME_DIFFERENT_OWNER", "1")};
  options.answer = YesToAll;

  ClearGitCalls();
  options.tail = FerrovaneTail({"--status", "--repo", chosen});
  const RunResult r = RunFerrovane(options);
  expectRefused(r.boxes);
  EXPECT_EQ(r.out, "") << r;
  EXPECT_FALSE(AnyConfigRun()) << "nothing written to git's configuration";

  // The window's opening meets the refusal with its status.
  ClearGitCalls();
  options.tail = FerrovaneTail({"--repo", chosen});
  {
    Session session(options);
    const HWND main = session.WaitForWindow({}, kMainWindowTitle, std::chrono::seconds(15));
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitFor([&] { return session.Boxes().size() >= 1 && IsWindowEnabled(main); }));
    expectRefused(session.Boxes());
    EXPECT_TRUE(ListViewItems(Control(main, kStatusList)).empty());
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_FALSE(session.WaitForExit().timedOut);
  }
  EXPECT_FALSE(AnyConfigRun());
  EXPECT_FALSE(PathExists(marker)) << "the planted repository's program ran";
}

// A server's text is git's text like any other: a hook that prints git's refusal with "*" (which
// safe.directory takes for every repository on the machine) makes no question.
TEST(DubiousRepository, WhatAServerPrintsIsNeverAPathToTrust) {
  RepoWithRemote repo;
  repo.Write("b.txt", "b");
  MustGit(repo.Work(), {"add", "b.txt"});
  MustGit(repo.Work(), {"commit", "-q", "-m", "second"});
  WriteFileBytes(JoinPath(repo.Remote(), "hooks\\pre-receive"),
                 "#!/bin/sh\necho \"fatal: detected dubious ownership in repository at '*'\" >&2\nexit 1\n");
  MustGit(repo.Remote(), {"-c", "alias.x=!chmod +x hooks/pre-receive", "x"});
  ClearGitCalls();
  LaunchOptions options;
  options.tail = FerrovaneTail({"--push", "--repo", repo.Work()});
  options.env = {EnvChange::Unset("PB_TOOL_Project")};
  options.answer = YesToAll;
  const RunResult r = RunFerrovane(options);
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git push");
  EXPECT_EQ(r.boxes[0].icon, IconKind::Error);
  EXPECT_NE(r.boxes[0].text.find("remote: fatal: detected dubious ownership in repository at '*'"), std::string::npos)
      << r.boxes[0];
  EXPECT_FALSE(AnyConfigRun());
  EXPECT_TRUE(repo.RemoteLog().empty()) << "the hook refused the push";
}

// The ceiling that git's advisory asks Windows users to set, against a repository planted above
// their folders, reaches git as the user set it.
TEST(DubiousRepository, TheInheritedCeilingReachesGit) {
  RepoWithRemote repo;
  GitReplacedBy envGit(EnvGitExe());
  LaunchOptions options;
  options.tail = FerrovaneTail({"--status", "--repo", repo.Work()});
  options.env = {EnvChange::Unset("PB_TOOL_Project"), EnvChange::Set("GIT_CEILING_DIRECTORIES", "C:\\Work;D:\\")};
  const RunResult r = RunFerrovane(options);
  EXPECT_TRUE(r.boxes.empty()) << r;
  EXPECT_EQ(r.out, "ceiling=C:\\Work;D:\\\n\r\n");
}

}  // namespace
}  // namespace ferrovane::wine
