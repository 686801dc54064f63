/*
 * Checks how the path of git.exe is found: GitExeCandidates turns installation records into an
 * ordered list of paths, and ChooseGitExe takes the first one that a caller's test says exists.
 * The usual path leads the list and is also the answer when nothing exists.
 */
#include "git/git_location.h"

#include <gtest/gtest.h>

#include <set>

namespace ferrovane {
namespace {

using Paths = std::vector<std::string>;

TEST(GitLocation, CandidatesInOrderEachUnderItsCmdFolder) {
  GitInstallRecords records;
  records.machine64 = "D:\\Git";
  // This record ends in a backslash and the one before does not; each must give a single separator
  // before cmd.
  records.machine32 = "C:\\Program Files (x86)\\Git\\";
  records.user = "C:\\Users\\ana\\AppData\\Local\\Programs\\Git";
  records.localAppData = "C:\\Users\\ana\\AppData\\Local";
  // localAppData gets Programs\\Git added, so here it yields the same path as the user record. The
  // duplicate stays in the list, which costs only a second look.
  EXPECT_EQ(GitExeCandidates(records),
            (Paths{"C:\\Program Files\\Git\\cmd\\git.exe", "D:\\Git\\cmd\\git.exe",
                   "C:\\Program Files (x86)\\Git\\cmd\\git.exe",
                   "C:\\Users\\ana\\AppData\\Local\\Programs\\Git\\cmd\\git.exe",
                   "C:\\Users\\ana\\AppData\\Local\\Programs\\Git\\cmd\\git.exe"}));
  EXPECT_EQ(GitExeCandidates({}), Paths{"C:\\Program Files\\Git\\cmd\\git.exe"});
}

TEST(GitLocation, AFolderThatIsNoFullPathIsNeverTried) {
  // "\\Git" lacks a drive and "C:Git" depends on that drive's current folder, so both count as
  // relative, and only the usual path is left.
  for (const char* folder : {"", "Git", ".\\Git", "\\Git", "C:Git", "cmd"}) {
    GitInstallRecords records;
    records.machine64 = records.machine32 = records.user = records.localAppData = folder;
    EXPECT_EQ(GitExeCandidates(records), Paths{kUsualGitExePath}) << folder;
  }
  GitInstallRecords share;
  share.user = "\\\\server\\tools\\Git";
  EXPECT_EQ(GitExeCandidates(share).back(), "\\\\server\\tools\\Git\\cmd\\git.exe");
}

TEST(GitLocation, TheFirstThatExistsElseTheUsualPlace) {
  const Paths candidates{"A:\\1\\cmd\\git.exe", "B:\\2\\cmd\\git.exe", "C:\\3\\cmd\\git.exe"};
  const struct {
    std::set<std::string> existing;
    std::string chosen;
  } cases[] = {
      {{"A:\\1\\cmd\\git.exe", "C:\\3\\cmd\\git.exe"}, "A:\\1\\cmd\\git.exe"},
      {{"C:\\3\\cmd\\git.exe", "B:\\2\\cmd\\git.exe"}, "B:\\2\\cmd\\git.exe"},
      {{"C:\\3\\cmd\\git.exe"}, "C:\\3\\cmd\\git.exe"},
      {{}, kUsualGitExePath},
  };
  for (const auto& c : cases) {
    // Existence is answered from the set, not from the disk. In the second row B and C both exist,
    // and B wins because it comes earlier among the candidates.
    EXPECT_EQ(ChooseGitExe(candidates, [&](const std::string& p) { return c.existing.count(p) > 0; }), c.chosen);
  }
}

}  // namespace
}  // namespace ferrovane
