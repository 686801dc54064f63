// A commit after a pull that stopped on a conflict, from the command line: a file that still
// holds git's markers is never staged, committed or pushed; once the markers are gone, the merge
// commit is made and pushed as any other.
#include <gtest/gtest.h>

#include "tests/wine/cases/commit_conflict_fixture.h"
#include "tests/wine/cases/git_calls.h"
#include "tests/wine/cases/repo_fixture.h"
#include "platform/text_win.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using Args = std::vector<std::string>;

RunResult Ferrovane(const Args& args) {
  LaunchOptions options;
  options.tail = FerrovaneTail(args);
  options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
  return RunFerrovane(options);
}

class CliConflicts : public ::testing::Test {
 protected:
  void SetUp() override { ClearGitCalls(); }
  StoredSettings settings_;  // origin and main
};

TEST_F(CliConflicts, AFileThatStillHoldsMarkersStopsTheCommitBeforeAnythingIsStaged) {
  ConflictingPull pull;
  const RepoWithRemote& repo = pull.Repo();
  pull.Resolve("b.txt");  // its markers gone, not staged: committed as the user left it
  const std::string indexBefore = MustGit(repo.Work(), {"ls-files", "-s", "-u"});
  LaunchOptions options;
  options.tail = FerrovaneTail({"--commit", "fusion", "--push", "--repo", repo.Work()});
  options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
  options.answer = [](const MessageBoxRecord& box) { return box.buttons.size() == 2 ? IDNO : DefaultAnswer(box); };
  RunResult r = RunFerrovane(options);
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git commit");
  EXPECT_EQ(r.boxes[0].text, std::string(kUnresolvedStart) + "readme.txt" + kUnresolvedEnd);
  EXPECT_EQ(r.boxes[0].icon, IconKind::Error);
  // Then the offer of the conflicts window, answered Non here.
  EXPECT_EQ(r.boxes[1].title, "Git commit");
  EXPECT_EQ(r.boxes[1].text, "Ouvrir la fenêtre des conflits ?");
  EXPECT_EQ(r.boxes[1].buttons, (std::vector<int>{IDYES, IDNO}));
  EXPECT_EQ(r.boxes[1].defaultButton, IDYES);
  std::vector<Args> args;
  for (const GitCall& c : OperationCalls()) args.push_back(c.args);
  const Args currentBranch{"--no-pager", "symbolic-ref", "-q", "HEAD"};  // the push's branch, asked first
  EXPECT_EQ(args, (std::vector<Args>{currentBranch, kUnmergedArgs})) << "one run that reads the index, nothing staged";
  EXPECT_EQ(MustGit(repo.Work(), {"ls-files", "-s", "-u"}), indexBefore) << "both conflicts still unmerged";
  EXPECT_EQ(repo.RemoteLog(), pull.RemoteBefore()) << "nothing pushed";

  pull.Resolve("readme.txt");
  ClearGitCalls();
  r = Ferrovane({"--commit", "fusion", "--push", "--repo", repo.Work()});
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[0].title, "Git commit");
  EXPECT_EQ(r.boxes[0].text.rfind("OK:\n[main ", 0), 0u) << r.boxes[0];
  EXPECT_EQ(r.boxes[1].title, "Git push");
  EXPECT_EQ(r.boxes[1].text.rfind("OK:\nTo ", 0), 0u) << r.boxes[1];
  EXPECT_TRUE(pull.MergePushed("fusion"));
}

// A hook's message comes on git's standard error: the success box shows it after git's report.
TEST_F(CliConflicts, ACommitsSuccessBoxShowsAHooksMessageAfterTheReport) {
  RepoWithRemote repo(false);
  // git runs a hook only when it may execute it: a file git itself checks out with mode 755.
  const std::string hooks = JoinPath(repo.Work(), ".git\\hooks");
  MustGit(hooks, {"init", "-q"});
  WriteFileBytes(JoinPath(hooks, "pre-commit"), "#!/bin/sh\necho 'crochet : tout est en ordre' >&2\n");
  MustGit(hooks, {"add", "pre-commit"});
  MustGit(hooks, {"update-index", "--chmod=+x", "pre-commit"});
  MustGit(hooks, {"commit", "-q", "-m", "hook"});
  DeleteFileW(platform::ToWide(JoinPath(hooks, "pre-commit")).c_str());
  MustGit(hooks, {"checkout", "--", "pre-commit"});
  repo.Write("a.txt", "a\n");
  const RunResult r = Ferrovane({"--commit", "m", "--repo", repo.Work()});
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].icon, IconKind::Information);
  const std::string& text = r.boxes[0].text;
  EXPECT_EQ(text.rfind("OK:\n[main ", 0), 0u) << r.boxes[0];
  const std::string hookLine = "\ncrochet : tout est en ordre";
  ASSERT_GE(text.size(), hookLine.size());
  EXPECT_EQ(text.substr(text.size() - hookLine.size()), hookLine) << r.boxes[0];
  EXPECT_NE(text.find(" 1 file changed"), std::string::npos) << "the report first: " << r.boxes[0];
}

}  // namespace
}  // namespace ferrovane::wine
