// Importing the tools into the IDE's own Tools.prefs, in this process on real files: the merge
// and its bytes, the files read as their editor saved them, the backups, which file, and every
// refusal and failure leaving the IDE's configuration as it was; the stand-in IDE reads the
// result and is run on it.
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

// The nine tools of the companion file, as the IDE's file holds them once imported from `folder`.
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

FileBytes WithoutIdePreferences(FileBytes files) {
  std::erase_if(files, [](const auto& file) { return file.first.find("\\PureBasic.prefs") != std::string::npos; });
  return files;
}

class ToolsImport : public KitInstallation {
 protected:
  // The roaming configuration for this test: a Tools.prefs of these bytes, or none at all.
  void Configure(std::optional<std::string> toolsBytes) { configuration_.emplace(std::move(toolsBytes)); }

  void ExpectOneBox(const std::string& text, IconKind icon) {
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, "Installation") << boxes_[0];
    EXPECT_EQ(boxes_[0].text, text) << boxes_[0];
    EXPECT_EQ(boxes_[0].icon, icon) << boxes_[0];
  }
  // The success box, naming the IDE's tools file the tools went into (by default the roaming one).
  void ExpectSuccess(const std::string& ideTools = RoamingIdeTools()) {
    ExpectOneBox("Intégration importée !\n- Thème copié dans: " + themes_ + "Larkspire.zip\n- Outils importés dans : " +
                     ideTools + kButtonsAdded,
                 IconKind::Information);
  }
  // The IDE run once more, hidden, on its own tools file (after /PORTABLE for the one beside it).
  void ExpectIdeRunOn(const std::string& ideTools, size_t starts, const std::string& before = "/A") {
    const auto s = ide_.Starts();
    ASSERT_EQ(s.size(), starts);
    EXPECT_EQ(s.back().commandLine, "\"" + ide_.Exe() + "\" " + before + " \"" + ideTools + "\"");
    EXPECT_EQ(s.back().show, "hidden");
  }
  // Every file of the kit, the IDE's folder and its roaming configuration but the IDE's
  // PureBasic.prefs and its copies, which the toolbar's suites follow.
  FileBytes Files() const { return WithoutIdePreferences(FilesIn({kit_, ide_.Folder(), RoamingIdeFolder()})); }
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
                                               "Git - Tirer", "Git - Init", "Git - Différences",
                                               "Git - Historique", "Git - Branches"}));

  EXPECT_EQ(ReadFileBytes(ideTools + ".avant-ferrovane"), before);

  // Again: the same bytes, so nothing is written; the copies stay the user's file.
  ASSERT_EQ(Install(), 1);
  EXPECT_EQ(ReadFileBytes(ideTools), after);
  EXPECT_EQ(ReadFileBytes(ideTools + ".bak"), before);
  EXPECT_EQ(ReadFileBytes(ideTools + ".avant-ferrovane"), before);
  ExpectIdeRunOn(ideTools, 2);
}

TEST_F(ToolsImport, TheUsersOriginalIsKeptOnceAndTheBackupIsTheFileBeforeTheLatestChange) {
  const std::string original = IdeToolsFileBytes(UsersTools());
  Configure(original);
  const std::string ideTools = RoamingIdeTools();
  ASSERT_EQ(Install(), 1);
  ASSERT_EQ(Install(), 1);
  // The user adds a tool in the IDE; the kit moves to another folder.
  std::vector<ToolKeys> edited = Join(UsersTools(), OurTools(kit_));
  edited.push_back(IdeToolKeys("C:\\Outils\\Lint.exe", "", "Vérifier"));
  WriteFileBytes(ideTools, IdeToolsFileBytes(edited));
  const std::string moved = dir_ / "kit déplacé";
  CreateFolder(moved);
  WriteFileBytes(JoinPath(moved, "Fenwold.prefs"), ReadFileBytes(tools_));
  WriteFileBytes(JoinPath(moved, "Larkspire.zip"), ReadFileBytes(theme_));
  CopyBuiltPictures(moved);
  const FileBytes before = WithoutIdePreferences(FilesIn({kit_, moved, ide_.Folder(), RoamingIdeFolder()}));

  BoxWatcher watcher(GetCurrentProcessId(), DefaultAnswer);
  ASSERT_EQ(InstallIntegration(ide_.Exe(), JoinPath(moved, "Fenwold.prefs"), JoinPath(moved, "Larkspire.zip")), 1);
  watcher.Stop();
  ASSERT_EQ(watcher.Boxes().size(), 1u);

  // Our tools are updated where they stand; the user's tool stays after them.
  std::vector<ToolKeys> third = Join(UsersTools(), OurTools(moved));
  third.push_back(edited.back());
  FileBytes expected = before;
  expected[ideTools] = IdeToolsFileBytes(third);
  expected[ideTools + ".bak"] = IdeToolsFileBytes(edited);
  EXPECT_EQ(WithoutIdePreferences(FilesIn({kit_, moved, ide_.Folder(), RoamingIdeFolder()})), expected);
  EXPECT_EQ(ReadFileBytes(ideTools + ".avant-ferrovane"), original) << "the user's file from before Ferrovane";
  ExpectIdeRunOn(ideTools, 3);
}

// A user's tool with accents in its path and name, as in a French Windows.
ToolKeys AccentedTool() { return IdeToolKeys("C:\\Outils\\Éditeur\\é.exe", "\"%FILE\"", "Éditer à part"); }

std::string WithoutMark(const std::string& bytes) { return bytes.substr(3); }

// Each file as the user's editor saved it: read as such, the IDE's written back in its own form;
// a file that cannot be read or makes no sense is named, and nothing at all changes.
TEST_F(ToolsImport, EveryFileIsReadAsItsEditorSavedItOrRefusedWithItsName) {
  ASSERT_EQ(GetACP(), 1252u) << "the ANSI rows are Windows-1252";
  const std::string built = ReadFileBytes(tools_);
  const ToolKeys theirs = IdeToolKeys("C:\\Outils\\Récupérer\\git-fetch.exe", "%FILE", "Git - Récupérer");
  const std::string ideAccented = IdeToolsFileBytes({AccentedTool()});
  const std::string merged = IdeToolsFileBytes(Join({AccentedTool()}, OurTools(kit_)));
  enum class Lock { None, Ours };
  struct Row {
    const char* name;
    std::string ide;   // the IDE's Tools.prefs before
    std::string ours;  // the chosen tools file
    Lock lock;
    std::string after;  // the IDE's file after; empty: refused, nothing changed
    std::string box;
  };
  const std::string refusedUnreadable = "Fichier d’outils illisible : ";
  const Row rows[] = {
      {"UTF-8 without mark", WithoutMark(ideAccented), WithoutMark(IdeToolsFileBytes({theirs})), Lock::None,
       IdeToolsFileBytes({AccentedTool(), theirs}), ""},
      {"ANSI", "[ToolsInfo]\nToolCount=1\n[Tool_0]\nCommand=C:\\Caf\xE9\\x.exe\nMenuItemName   =Caf\xE9 \x80\n",
       "[ToolsInfo]\r\nToolCount = 1\r\n[Tool_0]\r\nCommand = C:\\R\xE9" "cup\\git-fetch.exe\r\n"
       "MenuItemName = Git - R\xE9" "cup\xE9rer\r\n",
       Lock::None,
       IdeToolsFileBytes({{{"Command", "C:\\Café\\x.exe"}, {"MenuItemName", "Café €"}},
                          {{"Command", "C:\\Récup\\git-fetch.exe"}, {"MenuItemName", "Git - Récupérer"}}}),
       ""},
      {"UTF-16 little endian", Utf16WithMark(WithoutMark(ideAccented), false),
       Utf16WithMark(WithoutMark(built), false), Lock::None, merged, ""},
      {"UTF-16 big endian", Utf16WithMark(WithoutMark(ideAccented), true), Utf16WithMark(WithoutMark(built), true),
       Lock::None, merged, ""},
      {"IDE's file with no [ToolsInfo]", "; mes outils\r\n[Tool_0]\r\nCommand = C:\\x.exe\r\n", built, Lock::None,
       "", refusedUnreadable + RoamingIdeTools()},
      {"chosen file with no [ToolsInfo]", ideAccented, "tools", Lock::None, "", refusedUnreadable + tools_},
      {"chosen file locked", ideAccented, built, Lock::Ours, "", "Lecture impossible : " + tools_},
      {"chosen file over 4 MiB", ideAccented, built + std::string((4 << 20) + 1 - built.size(), ';'), Lock::None, "",
       "Lecture impossible : " + tools_},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Configure(row.ide);
    RemoveTree(themes_);
    WriteFileBytes(tools_, row.ours);
    const std::string ideTools = RoamingIdeTools();
    const size_t starts = ide_.Starts().size();
    const FileBytes before = Files();
    platform::FileHandle lock;
    if (row.lock == Lock::Ours) {
      lock.Reset(CreateFileW(platform::ToWide(tools_).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
      ASSERT_TRUE(lock);
    }
    const int result = Install();
    lock.Reset();
    FileBytes expected = before;
    if (row.after.empty()) {
      EXPECT_EQ(result, 0);
      ExpectOneBox(row.box, IconKind::Error);
      EXPECT_EQ(ide_.Starts().size(), starts) << "the IDE is not started";
    } else {
      EXPECT_EQ(result, 1);
      ExpectSuccess();
      expected[ideTools] = row.after;
      expected[ideTools + ".bak"] = row.ide;
      expected[ideTools + ".avant-ferrovane"] = row.ide;
      expected[themes_ + "Larkspire.zip"] = "PK theme bytes";
      ExpectIdeRunOn(ideTools, starts + 1);
    }
    EXPECT_EQ(Files(), expected);
  }
}

TEST_F(ToolsImport, APortableIdeHasItsToolsFileBesideIt) {
  Configure(std::nullopt);
  const std::string beside = JoinPath(ide_.Folder(), "Tools.prefs");
  const std::string before = IdeToolsFileBytes(UsersTools());
  WriteFileBytes(beside, before);
  ASSERT_EQ(Install(), 1);
  ExpectSuccess(beside);
  EXPECT_EQ(ReadFileBytes(beside), IdeToolsFileBytes(Join(UsersTools(), OurTools(kit_))));
  EXPECT_EQ(ReadFileBytes(beside + ".bak"), before);
  EXPECT_EQ(ReadFileBytes(beside + ".avant-ferrovane"), before);
  EXPECT_FALSE(PathExists(RoamingIdeFolder())) << "the roaming configuration is not touched";
  // Told it is portable, that session uses its own folder and leaves the file association alone.
  ExpectIdeRunOn(beside, 1, "/PORTABLE /A");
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
  EXPECT_FALSE(PathExists(ideTools + ".avant-ferrovane"));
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
  for (int i = 0; i < 92; ++i) many.push_back(IdeToolKeys("C:\\t.exe", "", "Outil " + std::to_string(i)));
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
  for (const char* bytes : {"\xEF\xBB\xBF[ToolsInfo]\r\nToolCount = 0\r\n",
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
  enum class Hold { ReadOnly, SharingReads, SharingNothing };
  const struct {
    const char* name;
    Hold hold;
    const char* box;
  } rows[] = {
      {"read-only", Hold::ReadOnly, "Échec de l’import des outils dans : "},
      {"open elsewhere, sharing reads only", Hold::SharingReads, "Échec de l’import des outils dans : "},
      {"open elsewhere without sharing", Hold::SharingNothing, "Lecture impossible : "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Configure(before);
    const std::wstring path = platform::ToWide(RoamingIdeTools());
    platform::FileHandle lock;
    if (row.hold == Hold::ReadOnly) {
      ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    } else {
      const DWORD share = row.hold == Hold::SharingReads ? FILE_SHARE_READ : 0;
      lock.Reset(CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr));
      ASSERT_TRUE(lock);
    }
    EXPECT_EQ(Install(), 0);
    lock.Reset();
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ExpectOneBox(row.box + RoamingIdeTools(), IconKind::Error);
    EXPECT_EQ(ReadFileBytes(RoamingIdeTools()), before);
    EXPECT_FALSE(PathExists(RoamingIdeTools() + ".bak"));
    EXPECT_FALSE(PathExists(RoamingIdeTools() + ".avant-ferrovane"));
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
  // An earlier installation kept the user's first file: only the latest backup is written now.
  WriteFileBytes(ideTools + ".avant-ferrovane", "the user's first file");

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
  EXPECT_EQ(ReadFileBytes(ideTools + ".avant-ferrovane"), "the user's first file");
  EXPECT_FALSE(PathExists(ideTools + ".new")) << "no temporary file left";
  EXPECT_TRUE(ide_.Starts().empty());
}

}  // namespace
}  // namespace ferrovane::wine
