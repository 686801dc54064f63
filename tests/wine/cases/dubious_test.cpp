// A repository that git calls dubious (owned by another user, as on a network share): Ferrovane
// asks whether to trust it, and on Oui records the exception and runs the operation again. The
// Linux git behind the bridge is made to see another owner everywhere
// (GIT_TEST_ASSUME_DIFFERENT_OWNER), with only the remote trusted.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/wine/cases/program_texts.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using Args = std::vector<std::string>;

std::string TrimmedLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// While it lives, the global configuration trusts only the given folders instead of every one.
class TrustOnly {
 public:
  TrustOnly(const std::string& workDir, const std::vector<std::string>& folders) : workDir_(workDir) {
    MustGit(workDir_, {"config", "--global", "--unset-all", "safe.directory"});
    for (const std::string& f : folders) MustGit(workDir_, {"config", "--global", "--add", "safe.directory", f});
  }
  ~TrustOnly() {
    Git(workDir_, {"config", "--global", "--unset-all", "safe.directory"});
    Git(workDir_, {"config", "--global", "--add", "safe.directory", "*"});
  }
  TrustOnly(const TrustOnly&) = delete;
  TrustOnly& operator=(const TrustOnly&) = delete;

 private:
  std::string workDir_;
};

RunResult Push(const RepoWithRemote& repo, int answer) {
  LaunchOptions options;
  options.tail = FerrovaneTail({"--push", "--repo", repo.Work()});
  options.env = {EnvChange::Unset("PB_TOOL_Project"), EnvChange::Set("GIT_TEST_ASSUME_DIFFERENT_OWNER", "1")};
  options.answer = [answer](const MessageBoxRecord& box) {
    return box.buttons == std::vector<int>{IDYES, IDNO} ? answer : DefaultAnswer(box);
  };
  return RunFerrovane(options);
}

std::vector<Args> CallArgs() {
  std::vector<Args> args;
  for (const GitCall& call : ReadGitCalls()) args.push_back(call.args);
  return args;
}

TEST(DubiousRepository, AsksWhetherToTrustItAndOuiMakesThePushWork) {
  RepoWithRemote repo;
  repo.Write("b.txt", "b");
  MustGit(repo.Work(), {"add", "b.txt"});
  MustGit(repo.Work(), {"commit", "-q", "-m", "second"});
  const std::string work = TrimmedLine(MustGit(repo.Work(), {"rev-parse", "--path-format=absolute", "--show-toplevel"}));
  // git checks a remote given as a path by that path as written (origin is "../remote.git").
  TrustOnly trust(repo.Work(), {"../remote.git"});
  const std::string question =
      "Git refuse ce dépôt : il appartient à un autre utilisateur.\nLui faire confiance et réessayer ?\n\n" + work;
  const Args push{"push", "origin", "main"};
  const Args trustIt{"config", "--global", "--add", "safe.directory", work};

  ClearGitCalls();
  RunResult r = Push(repo, IDNO);
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git push");
  EXPECT_EQ(r.boxes[0].text, question);
  EXPECT_EQ(r.boxes[0].icon, IconKind::None);
  EXPECT_EQ(r.boxes[1].title, "Git push");
  EXPECT_EQ(r.boxes[1].text.rfind("Échec: \nfatal: detected dubious ownership in repository at '" + work + "'", 0), 0u)
      << "Non: git's failure, as without the question";
  std::vector<Args> calls = CallArgs();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), push) << "nothing trusted, nothing run again";
  EXPECT_TRUE(repo.RemoteLog().empty()) << "nothing pushed";

  ClearGitCalls();
  r = Push(repo, IDYES);
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[0].text, question);
  EXPECT_EQ(r.boxes[1].title, "Git push");
  EXPECT_EQ(r.boxes[1].text.rfind("OK:", 0), 0u) << r.boxes[1];
  calls = CallArgs();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::vector<Args>(calls.end() - 3, calls.end()), (std::vector<Args>{push, trustIt, push}));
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
  const std::string work = TrimmedLine(MustGit(repo.Work(), {"rev-parse", "--path-format=absolute", "--show-toplevel"}));
  TrustOnly trust(repo.Work(), {"../remote.git"});
  LaunchOptions options;
  options.tail = FerrovaneTail({"--repo", repo.Work()});
  options.env = {EnvChange::Unset("PB_TOOL_Project"), EnvChange::Set("GIT_TEST_ASSUME_DIFFERENT_OWNER", "1")};
  options.answer = [](const MessageBoxRecord& box) {
    return box.buttons == std::vector<int>{IDYES, IDNO} ? IDYES : DefaultAnswer(box);
  };
  ClearGitCalls();
  Session session(options);
  const HWND main = session.WaitForWindow({}, kMainWindowTitle, std::chrono::seconds(15));
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(WaitFor([&] { return ListViewItems(Control(main, kStatusList)) == std::vector<std::string>{"?? new.txt"}; }))
      << ::testing::PrintToString(ListViewItems(Control(main, kStatusList)));
  EXPECT_EQ(ComboBoxItems(Control(main, kBranchChooser)), std::vector<std::string>{"main"}) << "the real branches";
  const auto boxes = session.Boxes();
  ASSERT_EQ(boxes.size(), 1u) << "the question alone, no failure box";
  EXPECT_EQ(boxes[0].title, "Git status");
  EXPECT_EQ(boxes[0].text,
            "Git refuse ce dépôt : il appartient à un autre utilisateur.\nLui faire confiance et réessayer ?\n\n" + work);
  const std::vector<Args> calls = CallArgs();
  EXPECT_NE(std::find(calls.begin(), calls.end(), Args{"config", "--global", "--add", "safe.directory", work}),
            calls.end());
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_FALSE(session.WaitForExit().timedOut);
}

}  // namespace
}  // namespace ferrovane::wine
