#include "git/repo_resolution.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

constexpr char kProgram[] = "C:\\Tools\\Ferrovane\\Ferrovane.exe";
constexpr char kProgramFolder[] = "C:\\Tools\\Ferrovane\\";

TEST(FolderPart, UpToTheLastSeparator) {
  EXPECT_EQ(FolderPart("C:\\a\\b\\p.pbp"), "C:\\a\\b\\");
  EXPECT_EQ(FolderPart("C:/a/b.pbp"), "C:/a/");
  EXPECT_EQ(FolderPart("p.pbp"), "");
  EXPECT_EQ(FolderPart("\"C:\\a b\\p.pbp\""), "C:\\a b\\");
  EXPECT_EQ(FolderPart("C:\\a\\p.pbp|C:\\x\\y"), "C:\\a\\");
  EXPECT_EQ(FolderPart(""), "");
  EXPECT_EQ(FileNamePart("C:\\kit\\Larkspire.zip"), "Larkspire.zip");
  EXPECT_EQ(FileNamePart("a/b"), "b");
  EXPECT_EQ(FileNamePart("name"), "name");
}

TEST(DefaultRepoFolder, FromTheParameters) {
  using W = std::vector<std::string>;
  struct Case {
    W parameters;
    const char* folder;
  } cases[] = {
      {{"--status", "C:\\repo"}, "C:\\repo"},
      {{"C:\\first", "C:\\second"}, "C:\\first"},
      {{"C:\\first", "--repo", "C:\\named"}, "C:\\named"},
      {{"--REPO", "-odd-but-taken"}, "-odd-but-taken"},
      {{"--project", "C:\\p\\x.pbp", "--repo", "C:\\r"}, "C:\\r"},
      {{"--repo", "", "C:\\plain"}, "C:\\plain"},
      {{"--repo", "--project", "C:\\x"}, "--project"},  // a value is taken whatever it is
      // Option values are never the folder.
      {{"--commit", "fix", "--push"}, kProgramFolder},
      {{"--remote", "origin"}, kProgramFolder},
      {{"--branch", "dev", "C:\\repo"}, "C:\\repo"},
      {{"--commit", "--repo", "C:\\x"}, "C:\\x"},
      {{"--unknown", "--repo"}, kProgramFolder},
      {{}, kProgramFolder},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DefaultRepoFolderFrom(c.parameters, std::nullopt, kProgram), c.folder)
        << ::testing::PrintToString(c.parameters);
  }
}

TEST(DefaultRepoFolder, ThenTheProjectFileThenTheProgram) {
  EXPECT_EQ(DefaultRepoFolderFrom({}, "C:\\Work\\My Proj\\app.pbp", kProgram), "C:\\Work\\My Proj\\");
  EXPECT_EQ(DefaultRepoFolderFrom({"--status"}, "C:\\Work\\app.pbp", kProgram), "C:\\Work\\");
  EXPECT_EQ(DefaultRepoFolderFrom({}, "app.pbp", kProgram), kProgramFolder);
  EXPECT_EQ(DefaultRepoFolderFrom({}, "", kProgram), kProgramFolder);
  EXPECT_EQ(DefaultRepoFolderFrom({"C:\\repo"}, "C:\\Work\\app.pbp", kProgram), "C:\\repo");
}

}  // namespace
}  // namespace ferrovane
