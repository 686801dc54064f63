// A stop while the start's check of git still waits (a git that never answers "--version") stops
// the operation beside it too, and its box tells what git did: here the operation's run had ended
// before the stop, and its outcome stands; nothing runs after it (a commit stages nothing). The git in place hands every
// run but the check to the bridge.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/cases/slow_git.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

struct Case {
  std::vector<std::string> words;
  const char* title;
  const char* text;  // the box's text begins so
  IconKind icon;
  const char* lastVerb;  // the last run git got
  std::vector<std::string> remoteLog;
};

TEST(StoppedRunAtTheCheck, AnOperationThatHadEndedIsToldAndNothingRunsAfterIt) {
  const Case cases[] = {
      // With --branch, the push itself runs beside the check.
      {{"--push", "--branch", "main"}, "Git push", "OK:\n", IconKind::Information, "push", {"second", "first"}},
      // Without, the lookup of the branch the repository is on comes first: nothing is pushed.
      {{"--push"}, "Git push", "Échec: \nOpération annulée.", IconKind::Error, "symbolic-ref", {}},
      // The look at the index for conflicts comes before anything is staged.
      {{"--commit", "pas fait"}, "Git commit", "Échec: \nOpération annulée.", IconKind::Warning, "ls-files", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    StoredSettings none;  // push to origin main
    RepoWithRemote repo;
    repo.Write("more.txt", "more\n");
    MustGit(repo.Work(), {"add", "more.txt"});
    MustGit(repo.Work(), {"commit", "-q", "-m", "second"});
    repo.Write("change.txt", "change\n");
    GitReplacedBy slowVersion(JoinPath(DriverFolder(), "slow_version_git.exe"));
    ClearGitCalls();
    LaunchOptions options;
    options.tail = FerrovaneTail(c.words) + FerrovaneTail({"--repo", repo.Work()});
    options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
    Session session(options);
    const HWND progress = session.WaitForWindow(kProgressWindowClass, "Ferrovane", kStepTimeout);
    ASSERT_NE(progress, nullptr) << "no progress window for the check";
    // The operation's run has ended once the check's git is the only one left.
    ASSERT_TRUE(WaitFor([] { return GitProcesses() == 1; })) << GitProcesses() << " git.exe";
    Click(Control(progress, kProgressCancelButton));
    const RunResult& r = session.WaitForExit();
    EXPECT_FALSE(r.timedOut) << r;
    ASSERT_EQ(r.boxes.size(), 1u) << r;
    EXPECT_EQ(r.boxes[0].title, c.title);
    EXPECT_EQ(r.boxes[0].text.rfind(c.text, 0), 0u) << r.boxes[0];
    EXPECT_EQ(r.boxes[0].icon, c.icon);
    std::vector<GitCall> calls = ReadGitCalls();
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                               [](const GitCall& call) { return call.args == std::vector<std::string>{"--version"}; }),
                calls.end());
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(std::find(calls.back().args.begin(), calls.back().args.end(), c.lastVerb), calls.back().args.end())
        << calls.back() << ": nothing runs after the stop";
    EXPECT_EQ(repo.RemoteLog(), c.remoteLog);
    EXPECT_EQ(MustGit(repo.Work(), {"log", "-1", "--format=%s"}), "second\n") << "no commit after the stop";
    EXPECT_TRUE(WaitFor([] { return GitProcesses() == 0; })) << GitProcesses() << " git.exe left";
  }
}

}  // namespace
}  // namespace ferrovane::wine
