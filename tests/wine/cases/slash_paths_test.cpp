// Start paths written with forward slashes, as git writes a top level and as users paste them:
// each chooser opens in the folder they name, the file choosers with the name preselected.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "integration/setup_assistant_layout.h"
#include "tests/wine/cases/ide_fixture.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

constexpr int kRepoField = 11;
constexpr int kRepoBrowse = 12;
constexpr int kCommitButton = 24;
constexpr int kFileNameBox = 1148;
constexpr auto kWait = std::chrono::seconds(15);

std::string Slashed(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

std::string WaitForChange(HWND control, const std::string& old) {
  WaitFor([&] { return Text(control) != old; }, std::chrono::seconds(5));
  return Text(control);
}

// The assistant's three choosers: a bare name typed into a chooser is taken in the folder it
// shows, so the path handed back tells which folder that was.
TEST(SlashPaths, TheFileChoosersOpenInTheFolderOfASlashedPathWithItsName) {
  LoneProgram lone;
  TempDir kit;
  const std::string pb = kit / "PB é";
  CreateFolder(pb);
  WriteFileBytes(JoinPath(pb, "PureBasic.exe"), "x");
  Session session(AssistantStart(lone.Exe()));
  HWND assistant = session.WaitForWindow({}, kAssistantTitle);
  ASSERT_NE(assistant, nullptr);

  struct Case {
    int field;
    int browse;
    const char* title;
    std::string start;     // the field's text
    const char* preselected;
    const char* typed;
  } cases[] = {
      {IdeExeField, IdeExeBrowse, "Choisir PureBasic.exe", Slashed(JoinPath(pb, "PureBasic.exe")), "", "Autre.exe"},
      {ToolsFileField, ToolsFileBrowse, "Choisir le fichier d'outils", Slashed(JoinPath(pb, "Fenwold.prefs")),
       "Fenwold.prefs", "autre.prefs"},
      {ThemeFileField, ThemeFileBrowse, "Choisir le thème (zip)", kit.Path() + "/PB é\\Larkspire.zip",
       "Larkspire.zip", "autre.zip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    HWND field = Control(assistant, c.field);
    SetText(field, c.start);
    Click(Control(assistant, c.browse));
    HWND chooser = session.WaitForWindow("#32770", c.title);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(Text(Control(chooser, kFileNameBox)), c.preselected);
    SetText(Control(chooser, kFileNameBox), c.typed);
    PressUntilGone(chooser, IDOK);
    EXPECT_EQ(WaitForChange(field, c.start), JoinPath(pb, c.typed));
  }
  Click(Control(assistant, CancelButton));
  EXPECT_EQ(session.WaitForExit().exitCode, 0u);
}

// The folder last read from the field, typed with slashes and a final one: the chooser's view
// lists that folder's content, a subfolder of a known name.
TEST(SlashPaths, TheFolderChooserOpensOnASlashedFolder) {
  RepoWithRemote repo(false);
  StoredSettings settings;
  TempDir typed;
  CreateFolder(typed / "marker-typed");
  LaunchOptions options;
  options.tail = " --repo \"" + repo.Work() + "\"";
  options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
  ClearGitCalls();
  Session session(std::move(options));
  HWND main = session.WaitForWindow({}, kMainWindowTitle, kWait);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitFor([&] { return ReadGitCalls().size() >= 4 && IsWindowEnabled(main); }));

  SetText(Control(main, kRepoField), Slashed(typed.Path()) + "/");
  Click(Control(main, kCommitButton));  // an empty message: refused, but the field is read
  ASSERT_TRUE(session.WaitForBoxes(1));
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(main); }));
  Click(Control(main, kRepoBrowse));
  HWND chooser = session.WaitForWindow("#32770", "Choisir le répertoire du dépôt", kWait);
  ASSERT_NE(chooser, nullptr);
  std::vector<std::string> items;
  EXPECT_TRUE(WaitFor(
      [&] {
        items = FolderChooserItems(chooser);
        return std::find(items.begin(), items.end(), "marker-typed") != items.end();
      },
      std::chrono::seconds(5)))
      << "the chooser does not show " << typed.Path();
  PressCancel(chooser);
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(session.WaitForExit().exitCode, 0u);
}

}  // namespace
}  // namespace ferrovane::wine
