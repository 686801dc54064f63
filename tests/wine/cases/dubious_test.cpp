// A repository that git calls dubious (owned by another user, as on a network share): Ferrovane
// asks whether to trust it, and on Oui records the exception and runs the operation again. The
// Linux git behind the bridge is made to see another owner everywhere
// (GIT_TEST_ASSUME_DIFFERENT_OWNER), with only the remote trusted.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/wine/cases/repo_fixture.h"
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

}  // namespace
}  // namespace ferrovane::wine
