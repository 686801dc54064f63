// --project as the IDE's tools give it: an existing file stands for its folder, anything else
// is taken as it stands; --repo is always taken as it stands.
#include <gtest/gtest.h>

#include "tests/wine/cases/git_calls.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

using Args = std::vector<std::string>;

TEST(CliProjectOption, AFileMeansItsFolderAnythingElseStaysAsItIs) {
  StoredSettings settings;
  RepoWithRemote repo(false);
  repo.Write("main.pb", "x\n");
  const std::string source = repo / "main.pb";
  const std::string missing = repo / "absent.pb";
  struct Case {
    Args args;
    std::string statusIn;  // empty: no folder of that name, so git is not started
    std::string out;
    std::string noFolder;  // the folder its box names
  } cases[] = {
      {{"--status", "--project", source}, repo.Work() + "\\", "?? main.pb\n\r\n", ""},
      {{"--PROJECT", source, "--status"}, repo.Work() + "\\", "?? main.pb\n\r\n", ""},
      {{"--status", "--project", repo.Work() + "\\"}, repo.Work() + "\\", "?? main.pb\n\r\n", ""},
      {{"--status", "--project", missing}, "", "", missing},
      {{"--status", "--repo", source}, "", "", source},
      {{"--status", "--repo", repo.Work(), "--project", source}, repo.Work() + "\\", "?? main.pb\n\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    ClearGitCalls();
    LaunchOptions options;
    options.tail = FerrovaneTail(c.args);
    options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
    const RunResult r = RunFerrovane(options);
    EXPECT_EQ(r.out, c.out) << r;
    const auto calls = OperationCalls();
    if (c.statusIn.empty()) {
      EXPECT_TRUE(calls.empty()) << calls[0];
      ASSERT_EQ(r.boxes.size(), 1u) << r;
      EXPECT_EQ(r.boxes[0].text, "Échec: \nLe dossier « " + c.noFolder + " » n’existe pas.");
    } else {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].args, (Args{"-c", "core.quotePath=false", "status", "--porcelain"}));
      EXPECT_TRUE(SamePath(calls[0].folder, c.statusIn)) << calls[0];
      EXPECT_TRUE(r.boxes.empty()) << r;
    }
  }
}

}  // namespace
}  // namespace ferrovane::wine
