// Importing the tools into the IDE's own Tools.prefs, in this process on real files: the merge
// and its bytes, the backup, which file, and every refusal and failure leaving the IDE's
// configuration as it was; the stand-in IDE reads the result and is run on it.
#include <windows.h>

#include <gtest/gtest.h>

#include "integration/installation.h"
#include "platform/handle_win.h"
#include "platform/text_win.h"
#include "tests/support/companion_tools.h"
#include "tests/wine/cases/ide_fixture.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

constexpr char kIdeRunningText[] = "PureBasic est ouvert. Fermez l’IDE, puis cliquez de nouveau sur « Installer ».";

// The six tools of the companion file, as the IDE's file holds them once imported from `folder`.
std::vector<ToolKeys> OurTools(const std::string& folder) {
  std::vector<ToolKeys> tools;
  for (const auto& tool : testing::kCompanionTools)
    tools.push_back(IdeToolKeys(JoinPath(folder, "Ferrovane.exe"), tool.arguments, tool.name));
  return tools;
}

std::vector<ToolKeys> Join(std::vector<ToolKeys> a, const std::vector<ToolKeys>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Two tools of the user's, one with a key this program does not know.
std::vector<ToolKeys> UsersTools() {
  ToolKeys format = IdeToolKeys("C:\\Outils\\Formater.exe", "\"%FILE\"", "Formater le source");
  format[7].second = "1";  // Flags: the IDE waits for it
  ToolKeys help = IdeToolKeys("C:\\Outils\\Aide.exe", "%WORD", "Aide sur le mot");
  help.emplace_back("FutureKey", "gardé tel quel");
  return {format, help};
}

class ToolsImport : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFolder(kit_);
    ASSERT_TRUE(CopyFileW(platform::ToWide(BuiltToolsFile()).c_str(), platform::ToWide(tools_).c_str(), FALSE));
    WriteFileBytes(theme_, "PK theme bytes");
  }

  // The roaming configuration for this test: a Tools.prefs of these bytes, or none at all.
  void Configure(std::optional<std::string> toolsBytes) { configuration_.emplace(std::move(toolsBytes)); }

  int Install() {
    BoxWatcher watcher(GetCurrentProcessId(), DefaultAnswer);
    const int result = InstallIntegration(ide_.Exe(), tools_, theme_);
    watcher.Stop();
    boxes_ = watcher.Boxes();
    return result;
  }

  void ExpectOneBox(const std::string& text, IconKind icon) {
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, "Installation") << boxes_[0];
    EXPECT_EQ(boxes_[0].text, text) << boxes_[0];
    EXPECT_EQ(boxes_[0].icon, icon) << boxes_[0];
  }
  void ExpectSuccess() {
    ExpectOneBox(
        "Intégration importée !\n- Thème copié dans: " + themes_ + "Larkspire.zip\n- Outils importés via /A",
        IconKind::Information);
  }
  // The IDE run once more, hidden, on its own tools file.
  void ExpectIdeRunOn(const std::string& ideTools, size_t starts) {
    const auto s = ide_.Starts();
    ASSERT_EQ(s.size(), starts);
    EXPECT_EQ(s.back().commandLine, "\"" + ide_.Exe() + "\" /A \"" + ideTools + "\"");
    EXPECT_EQ(s.back().show, "hidden");
  }

  TempDir dir_;
  const std::string kit_ = dir_ / "kit à part";
  const std::string tools_ = JoinPath(kit_, "Fenwold.prefs");
  const std::string theme_ = JoinPath(kit_, "Larkspire.zip");
  StandInIde ide_;
  const std::string themes_ = JoinPath(ide_.Folder(), "Themes") + "\\";
  std::optional<StoredIdeConfiguration> configuration_;
  std::vector<MessageBoxRecord> boxes_;
};

TEST_F(ToolsImport, AppendsOursAfterTheUsersToolsKeepsABackupAndRunsTheIdeOnItsOwnFile) {
  const std::string before = IdeToolsFileBytes(UsersTools());
  Configure(before);
  const std::string ideTools = RoamingIdeTools();
  ASSERT_EQ(Install(), 1);
  ExpectSuccess();
  const std::string after = IdeToolsFileBytes(Join(UsersTools(), OurTools(kit_)));
  EXPECT_EQ(ReadFileBytes(ideTools), after);
  EXPECT_EQ(ReadFileBytes(ideTools + ".bak"), before);
  ExpectIdeRunOn(ideTools, 1);
  // The IDE found the user's tools and ours in its own file.
  const auto read = ide_.ToolsLog();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0], (std::vector<std::string>{"read", ideTools, "Formater le source", "Aide sur le mot", "Ferrovane",
                                               "Git - Valider tout", "Git - Valider et pousser", "Git - Pousser",
                                               "Git - Tirer", "Git - Init"}));

  // Again: our tools are replaced where they are; the backup is the file as it was.
  ASSERT_EQ(Install(), 1);
  EXPECT_EQ(ReadFileBytes(ideTools), after);
  EXPECT_EQ(ReadFileBytes(ideTools + ".bak"), after);
  ExpectIdeRunOn(ideTools, 2);
}

TEST_F(ToolsImport, WithoutAConfigurationTheFolderAndTheFileAreMade) {
  Configure(std::nullopt);
  ASSERT_EQ(Install(), 1);
  ExpectSuccess();
  EXPECT_EQ(ReadFileBytes(RoamingIdeTools()), IdeToolsFileBytes(OurTools(kit_)));
  EXPECT_FALSE(PathExists(RoamingIdeTools() + ".bak"));
  ExpectIdeRunOn(RoamingIdeTools(), 1);
}

TEST_F(ToolsImport, AToolOfTheSameNameIsReplacedWhereItStands) {
  // Names compare without regard to case, accented letters included.
  struct Case {
    std::vector<ToolKeys> ide;
    std::vector<ToolKeys> ours;  // the chosen tools file, Command as written there
    std::vector<ToolKeys> merged;
  };
  const std::vector<ToolKeys> users = UsersTools();
  std::vector<ToolKeys> oursFromKit = OurTools(kit_);
  const Case cases[] = {
      {{users[0], IdeToolKeys("C:\\Ancien\\Ferrovane.exe", "--push", "GIT - POUSSER"), users[1]},
       {},
       {users[0], oursFromKit[3], users[1], oursFromKit[0], oursFromKit[1], oursFromKit[2], oursFromKit[4],
        oursFromKit[5]}},
      {{IdeToolKeys("C:\\a.exe", "", "Éditer LE CODE"), users[0]},
       {IdeToolKeys("Éditeur.exe", "%FILE", "éditer le code")},
       {IdeToolKeys(JoinPath(kit_, "Éditeur.exe"), "%FILE", "éditer le code"), users[0]}},
  };
  for (const Case& c : cases) {
    Configure(IdeToolsFileBytes(c.ide));
    if (!c.ours.empty()) WriteFileBytes(tools_, IdeToolsFileBytes(c.ours));
    ASSERT_EQ(Install(), 1);
    EXPECT_EQ(ReadFileBytes(RoamingIdeTools()), IdeToolsFileBytes(c.merged));
  }
}

TEST_F(ToolsImport, AFileWithoutTheMarkIsReadInTheAnsiCodePage) {
  ASSERT_EQ(GetACP(), 1252u) << "the test's bytes are Windows-1252";
  Configure("[ToolsInfo]\nToolCount=1\n[Tool_0]\nCommand=C:\\Caf\xE9\\x.exe\nMenuItemName   =Caf\xE9 \x80\n");
  ASSERT_EQ(Install(), 1);
  EXPECT_EQ(ReadFileBytes(RoamingIdeTools()),
            IdeToolsFileBytes(
                Join({{{"Command", "C:\\Café\\x.exe"}, {"MenuItemName", "Café €"}}}, OurTools(kit_))));
}

TEST_F(ToolsImport, APortableIdeHasItsToolsFileBesideIt) {
  Configure(std::nullopt);
  const std::string beside = JoinPath(ide_.Folder(), "Tools.prefs");
  const std::string before = IdeToolsFileBytes(UsersTools());
  WriteFileBytes(beside, before);
  ASSERT_EQ(Install(), 1);
  ExpectSuccess();
  EXPECT_EQ(ReadFileBytes(beside), IdeToolsFileBytes(Join(UsersTools(), OurTools(kit_))));
  EXPECT_EQ(ReadFileBytes(beside + ".bak"), before);
  EXPECT_FALSE(PathExists(RoamingIdeFolder())) << "the roaming configuration is not touched";
  ExpectIdeRunOn(beside, 1);
}

// A refusal changes nothing at all: no theme, the IDE's file as it was, no backup, no IDE run.
void ExpectNothingChanged(const std::string& themes, const std::string& ideTools,
                          const std::optional<std::string>& before) {
  EXPECT_FALSE(PathExists(themes)) << "nothing copied";
  if (before) {
    EXPECT_EQ(ReadFileBytes(ideTools), *before);
  } else {
    EXPECT_FALSE(PathExists(ideTools));
  }
  EXPECT_FALSE(PathExists(ideTools + ".bak"));
}

TEST_F(ToolsImport, NothingWhileAnIdeRuns) {
  const std::string before = IdeToolsFileBytes(UsersTools());
  Configure(before);
  {
    RunningIde running(ide_);
    EXPECT_EQ(Install(), 0);
  }
  ExpectOneBox(kIdeRunningText, IconKind::Error);
  ExpectNothingChanged(themes_, RoamingIdeTools(), before);
  EXPECT_EQ(ide_.Starts().size(), 1u) << "only the IDE the user runs";
}

TEST_F(ToolsImport, NoMoreThanAHundredTools) {
  std::vector<ToolKeys> many;
  for (int i = 0; i < 95; ++i) many.push_back(IdeToolKeys("C:\\t.exe", "", "Outil " + std::to_string(i)));
  const std::string before = IdeToolsFileBytes(many);
  Configure(before);
  EXPECT_EQ(Install(), 0);
  ExpectOneBox("Trop d’outils : l’IDE en accepte 100 au plus.", IconKind::Error);
  ExpectNothingChanged(themes_, RoamingIdeTools(), before);
  EXPECT_TRUE(ide_.Starts().empty());

  many.pop_back();
  Configure(IdeToolsFileBytes(many));
  EXPECT_EQ(Install(), 1) << "exactly a hundred";
  EXPECT_EQ(ReadFileBytes(RoamingIdeTools()), IdeToolsFileBytes(Join(many, OurTools(kit_))));
}

TEST_F(ToolsImport, AToolsFileWithoutAnyToolIsRefused) {
  Configure(std::nullopt);
  for (const char* bytes : {"tools", "\xEF\xBB\xBF[ToolsInfo]\r\nToolCount = 0\r\n",
                            "[ToolsInfo]\r\nToolCount = 1\r\n[Tool_1]\r\nCommand = x.exe\r\n"}) {
    WriteFileBytes(tools_, bytes);
    EXPECT_EQ(Install(), 0);
    ExpectOneBox("Aucun outil dans : " + tools_, IconKind::Error);
  }
  ExpectNothingChanged(themes_, RoamingIdeTools(), std::nullopt);
  EXPECT_FALSE(PathExists(RoamingIdeFolder()));
  EXPECT_TRUE(ide_.Starts().empty());
}

TEST_F(ToolsImport, AToolsFileThatCannotBeReplacedStaysAsItWas) {
  const std::string before = IdeToolsFileBytes(UsersTools());
  const std::string failure = "Échec de l’import des outils dans : ";
  for (const bool readOnly : {true, false}) {
    SCOPED_TRACE(readOnly ? "read-only" : "open elsewhere without sharing");
    Configure(before);
    const std::wstring path = platform::ToWide(RoamingIdeTools());
    platform::FileHandle lock;
    if (readOnly) {
      ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    } else {
      lock.Reset(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
      ASSERT_TRUE(lock);
    }
    EXPECT_EQ(Install(), 0);
    lock.Reset();
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ExpectOneBox(failure + RoamingIdeTools(), IconKind::Error);
    EXPECT_EQ(ReadFileBytes(RoamingIdeTools()), before);
    EXPECT_FALSE(PathExists(RoamingIdeTools() + ".bak"));
    EXPECT_FALSE(PathExists(RoamingIdeTools() + ".new")) << "no temporary file left";
    EXPECT_TRUE(ide_.Starts().empty()) << "the IDE is not started";
  }
}

TEST_F(ToolsImport, AMissingRoamingFolderIsAFailureWithThePath) {
  Configure(std::nullopt);
  const std::string roaming = dir_ / "absent\\Roaming";
  RoamingFolderMovedTo moved(roaming);
  EXPECT_EQ(Install(), 0);
  ExpectOneBox("Échec de l’import des outils dans : " + roaming + "\\PureBasic\\Tools.prefs", IconKind::Error);
  EXPECT_FALSE(PathExists(dir_ / "absent"));
  EXPECT_TRUE(ide_.Starts().empty());
}

// The session's small disk (see harness.sh), or the empty text when it has none.
std::string SmallDisk() {
  wchar_t value[64] = {};
  const DWORD n = GetEnvironmentVariableW(L"FERROVANE_WINE_SMALL_DISK", value, 64);
  return n > 0 && n < 64 ? platform::ToUtf8(value) : std::string();
}

constexpr size_t kPage = 4096;  // the small disk's unit of space

TEST_F(ToolsImport, AFullDiskLeavesTheToolsFileAsItWas) {
  const std::string disk = SmallDisk();
  if (disk.empty()) GTEST_SKIP() << "this session has no small disk: mounting was not allowed";
  Configure(std::nullopt);
  const std::string roaming = disk + "Roaming";
  const std::string ideTools = JoinPath(roaming, "PureBasic\\Tools.prefs");
  CreateFolder(roaming);
  CreateFolder(JoinPath(roaming, "PureBasic"));
  struct Cleanup {
    std::string disk;
    ~Cleanup() {
      try {
        RemoveTree(disk + "Roaming");
        RemoveTree(disk + "filler");
      } catch (...) {
      }
    }
  } cleanup{disk};
  // Old file just under three pages: its backup fits in what is left free, the new file does not.
  std::vector<ToolKeys> users = UsersTools();
  users[1].emplace_back("Notes", "");
  const size_t bare = IdeToolsFileBytes(users).size();
  users[1].back().second.assign(3 * kPage - 100 - bare, 'n');
  const std::string before = IdeToolsFileBytes(users);
  ASSERT_EQ(before.size(), 3 * kPage - 100);
  ASSERT_GT(IdeToolsFileBytes(Join(users, OurTools(kit_))).size(), 3 * kPage);
  WriteFileBytes(ideTools, before);

  const std::string filler = disk + "filler";
  CreateFolder(filler);
  std::vector<std::string> pages;
  for (int i = 0; i < 1000; ++i) {
    const std::string page = JoinPath(filler, std::to_string(i));
    try {
      WriteFileBytes(page, std::string(kPage, 'f'));
    } catch (const std::exception&) {
      RemoveTree(page);
      break;
    }
    pages.push_back(page);
  }
  ASSERT_GE(pages.size(), 3u) << "the disk never filled";
  for (int i = 0; i < 3; ++i) RemoveTree(pages[pages.size() - 1 - i]);

  RoamingFolderMovedTo moved(roaming);
  EXPECT_EQ(Install(), 0);
  ExpectOneBox("Échec de l’import des outils dans : " + ideTools, IconKind::Error);
  EXPECT_EQ(ReadFileBytes(ideTools), before);
  EXPECT_EQ(ReadFileBytes(ideTools + ".bak"), before) << "the backup fitted, so the new file is what did not";
  EXPECT_FALSE(PathExists(ideTools + ".new")) << "no temporary file left";
  EXPECT_TRUE(ide_.Starts().empty());
}

}  // namespace
}  // namespace ferrovane::wine
