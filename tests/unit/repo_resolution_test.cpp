#include "git/repo_resolution.h"

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "base/path_parts.h"

namespace ferrovane {
namespace {

constexpr char kProgram[] = "C:\\Tools\\Ferrovane\\Ferrovane.exe";
constexpr char kProgramFolder[] = "C:\\Tools\\Ferrovane\\";

bool NoFile(const std::string&) { return false; }
// Files that exist in these tests.
bool KnownFile(const std::string& path) { return path == "C:\\App\\app.pbp" || path == "main.pb"; }

// The folder that the parse of the parameters finds they name, by the default's rules.
std::string FolderOf(const std::vector<std::string>& parameters, const std::optional<std::string>& projectFile,
                     const FileTest& isFile) {
  return DefaultRepoFolderFrom(ParseParameters(parameters).Folder, projectFile, kProgram, isFile);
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
    EXPECT_EQ(FolderOf(c.parameters, std::nullopt, NoFile), c.folder)
        << ::testing::PrintToString(c.parameters);
  }
}

TEST(DefaultRepoFolder, ThenTheProjectFileThenTheProgram) {
  EXPECT_EQ(FolderOf({}, "C:\\Work\\My Proj\\app.pbp", NoFile), "C:\\Work\\My Proj\\");
  EXPECT_EQ(FolderOf({"--status"}, "C:\\Work\\app.pbp", NoFile), "C:\\Work\\");
  EXPECT_EQ(FolderOf({}, "app.pbp", NoFile), kProgramFolder);
  EXPECT_EQ(FolderOf({}, "", NoFile), kProgramFolder);
  EXPECT_EQ(FolderOf({"C:\\repo"}, "C:\\Work\\app.pbp", NoFile), "C:\\repo");
}

// Only the last fallback, the program's own folder, is one that nobody named.
TEST(DefaultRepoFolder, NamesNoFolderOnlyWhenItFallsBackToTheProgram) {
  const auto none = [](const std::vector<std::string>& parameters, const std::optional<std::string>& projectFile) {
    return NamesNoFolder(ParseParameters(parameters).Folder, projectFile);
  };
  EXPECT_TRUE(none({}, std::nullopt));
  EXPECT_TRUE(none({"--project", "", "--status"}, std::nullopt));
  EXPECT_TRUE(none({"--repo", ""}, ""));
  EXPECT_TRUE(none({"--commit", "fix"}, "app.pbp")) << "a project file without a folder";
  EXPECT_FALSE(none({"--project", "C:\\jeu\\jeu.pb"}, std::nullopt));
  EXPECT_FALSE(none({"--repo", "C:\\Tools\\Ferrovane\\"}, std::nullopt)) << "named, even the program's";
  EXPECT_FALSE(none({"C:\\plain"}, std::nullopt));
  EXPECT_FALSE(none({"--project", ""}, "C:\\Work\\app.pbp")) << "the IDE's open project";
}

TEST(RepoOptionFolder, AFileNamedByProjectStandsForItsFolder) {
  const struct {
    const char* value;
    bool fromProject;
    const char* folder;
  } cases[] = {
      {"C:\\App\\app.pbp", true, "C:\\App\\"},
      {"C:\\App\\app.pbp", false, "C:\\App\\app.pbp"},  // --repo is taken as it stands
      {"C:\\App\\", true, "C:\\App\\"},                 // a folder, or anything else
      {"C:\\App\\missing.pb", true, "C:\\App\\missing.pb"},
      {"main.pb", true, ""},  // a file in the current folder: git runs there
      {"", true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RepoOptionFolder(c.value, c.fromProject, KnownFile), c.folder) << c.value << " " << c.fromProject;
  }
}

TEST(DefaultRepoFolder, TheSameRuleInTheScan) {
  using W = std::vector<std::string>;
  const struct {
    W parameters;
    const char* folder;
  } cases[] = {
      {{"--commit", "", "--push", "--project", "C:\\App\\app.pbp"}, "C:\\App\\"},
      {{"--repo", "C:\\App\\app.pbp"}, "C:\\App\\app.pbp"},
      {{"--repo", "C:\\x", "--project", "C:\\App\\app.pbp"}, "C:\\App\\"},
      {{"--project", "C:\\App\\app.pbp", "--repo", "C:\\x"}, "C:\\x"},
      {{"C:\\App\\app.pbp"}, "C:\\App\\app.pbp"},  // a plain word is no --project
      {{"--project", "", "C:\\App\\app.pbp"}, "C:\\App\\app.pbp"},
      {{"--project", "C:\\App\\none.pbp"}, "C:\\App\\none.pbp"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderOf(c.parameters, std::nullopt, KnownFile), c.folder)
        << ::testing::PrintToString(c.parameters);
  }
  // An unsaved source gives an empty %FILE: the project, then the program, as before.
  EXPECT_EQ(FolderOf({"--commit", "", "--project", ""}, "C:\\W\\p.pbp", KnownFile),
            "C:\\W\\");
  EXPECT_EQ(FolderOf({"--push", "--project", ""}, std::nullopt, KnownFile), kProgramFolder);
}

}  // namespace
}  // namespace ferrovane
