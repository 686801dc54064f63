// The installation procedure on real files, in this process: every failure with its box, the
// theme copy, and the IDE started hidden with /A on its own tools file and waited for (a
// stand-in that records it). The import itself: tools_import_test.cpp.
#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>

#include "base/path_parts.h"
#include "integration/installation.h"
#include "platform/text_win.h"
#include "tests/wine/cases/ide_fixture.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

// All refusals share this one text, so a test cannot learn from the box which of the three paths
// was turned down. The comparison is exact, typographic apostrophe included.
constexpr char kInvalid[] = "Chemins invalides. Merci de sélectionner PureBasic.exe, le fichier d’outils et le thème.";


// An IDE folder with the stand-in as PureBasic.exe, and a kit with the two companion files;
// folders with blanks and accents.
class Installation : public ::testing::Test {
 protected:
  // Both folders must exist before the copies go into them. A fatal failure here ends the test
  // before its body runs.
  void SetUp() override {
    CreateFolder(ideFolder_);
    CreateFolder(kit_);
    ASSERT_TRUE(CopyFileW(platform::ToWide(IdeStandInExe()).c_str(), platform::ToWide(ide_).c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(platform::ToWide(BuiltToolsFile()).c_str(), platform::ToWide(tools_).c_str(), FALSE));
    // Installs that succeed use these bytes, so the procedure must copy the archive as it is and
    // must not insist that it opens as a real one.
    WriteFileBytes(theme_, "PK theme bytes");
    CopyBuiltPictures(kit_);
  }

  // Runs the procedure with its boxes answered by OK.
  int Install(const std::string& ide, const std::string& tools, const std::string& theme) {
    // The watcher has to be in place before the call: the procedure shows its box on this thread
    // and would wait there for an answer.
    BoxWatcher watcher(GetCurrentProcessId(), DefaultAnswer);
    const int result = InstallIntegration(ide, tools, theme);
    // The watcher is stopped before its records are read. Each run replaces boxes_, so the
    // expectations see the last install alone.
    watcher.Stop();
    boxes_ = watcher.Boxes();
    return result;
  }
  int Install() { return Install(ide_, tools_, theme_); }

  std::vector<IdeStart> IdeStarts() const {
    std::vector<IdeStart> starts;
    if (!PathExists(ide_ + ".log")) return starts;
    std::istringstream lines(ReadFileBytes(ide_ + ".log"));
    for (std::string line; std::getline(lines, line);) {
      IdeStart s;
      std::istringstream fields(line);
      std::getline(fields, s.commandLine, '\t');
      std::getline(fields, s.show, '\t');
      std::getline(fields, s.folder, '\t');
      starts.push_back(s);
    }
    return starts;
  }

  void ExpectOneBox(const std::string& text, IconKind icon) {
    // The fatal check protects the index below, but it leaves this helper only; the calling test
    // carries on.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, "Installation") << boxes_[0];
    EXPECT_EQ(boxes_[0].text, text) << boxes_[0];
    EXPECT_EQ(boxes_[0].icon, icon) << boxes_[0];
    EXPECT_EQ(boxes_[0].buttons, std::vector<int>{IDOK}) << boxes_[0];
  }

  StoredIdeConfiguration configuration_;  // none: the install makes it
  TempDir dir_;
  // Members are initialised in the order they are declared, so dir_, ideFolder_, ide_ and themes_
  // must stay in this sequence, as must kit_ before the paths built on it.
  const std::string ideFolder_ = dir_ / "Pure Basic é";
  const std::string ide_ = JoinPath(ideFolder_, "PureBasic.exe");
  // Ends with a backslash because file names are appended directly and the boxes show the folder
  // that way.
  const std::string themes_ = JoinPath(ideFolder_, "Themes") + "\\";
  const std::string kit_ = dir_ / "kit à part";
  const std::string tools_ = JoinPath(kit_, "Fenwold.prefs");
  const std::string theme_ = JoinPath(kit_, "Larkspire.zip");
  std::vector<MessageBoxRecord> boxes_;
};

TEST_F(Installation, CopiesTheThemeAndRunsTheIdeHiddenWithItsOwnToolsFile) {
  ASSERT_EQ(Install(), 1);
  const std::string destination = themes_ + "Larkspire.zip";
  ExpectOneBox("Intégration importée !\n- Thème copié dans: " + destination + "\n- Outils importés dans : " + RoamingIdeTools() +
                   kButtonsAdded,
               IconKind::Information);
  EXPECT_EQ(ReadFileBytes(destination), "PK theme bytes");

  const auto starts = IdeStarts();
  ASSERT_EQ(starts.size(), 1u);
  // Both paths stand in quotes, since the IDE's folder name contains a blank and would otherwise
  // be split into two arguments.
  EXPECT_EQ(starts[0].commandLine, "\"" + ide_ + "\" /A \"" + RoamingIdeTools() + "\"");
  EXPECT_EQ(starts[0].show, "hidden");
  // A process started without a working folder inherits its parent's, so the log must show this
  // test's current directory.
  wchar_t here[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, here);
  EXPECT_EQ(starts[0].folder, platform::ToUtf8(here)) << "no working folder of its own";
}

TEST_F(Installation, ASecondInstallRepeatsEveryStepAndReplacesTheCopy) {
  ASSERT_EQ(Install(), 1);
  WriteFileBytes(JoinPath(themes_, "other.zip"), "kept");
  WriteFileBytes(theme_, "PK newer theme");
  ASSERT_EQ(Install(), 1);
  EXPECT_EQ(ReadFileBytes(themes_ + "Larkspire.zip"), "PK newer theme");
  EXPECT_EQ(ReadFileBytes(themes_ + "other.zip"), "kept") << "the Themes folder is reused";
  // The second count proves that the IDE is started again even though the theme was already there.
  EXPECT_EQ(IdeStarts().size(), 2u);
}

TEST_F(Installation, AnArchiveKeepsItsOwnName) {
  const std::string theme = JoinPath(kit_, "Mon thème.zip");
  WriteFileBytes(theme, "PK");
  ASSERT_EQ(Install(ide_, tools_, theme), 1);
  ExpectOneBox("Intégration importée !\n- Thème copié dans: " + themes_ + "Mon thème.zip\n- Outils importés dans : " + RoamingIdeTools() +
                   kButtonsAdded,
               IconKind::Information);
  EXPECT_TRUE(PathExists(themes_ + "Mon thème.zip"));
}

// Each row spoils one path and leaves the other two good, so a refusal can come from that path
// alone. The bad values are an empty text, a missing file, a folder and a file of zero bytes.
TEST_F(Installation, EveryPathMustBeAFileOfAtLeastOneByte) {
  const std::string empty = dir_ / "empty.zip";
  WriteFileBytes(empty, "");
  const std::string missing = dir_ / "missing.prefs";
  struct Case {
    std::string ide, tools, theme;
  } cases[] = {
      {"", tools_, theme_},          {missing, tools_, theme_}, {ideFolder_, tools_, theme_},
      {ide_, "", theme_},            {ide_, missing, theme_},   {ide_, kit_ + "\\", theme_},
      {ide_, empty, theme_},         {ide_, tools_, empty},     {ide_, tools_, missing},
      {ide_, tools_, kit_},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ide + " | " + c.tools + " | " + c.theme);
    EXPECT_EQ(Install(c.ide, c.tools, c.theme), 0);
    ExpectOneBox(kInvalid, IconKind::Error);
  }
  // Checked after all the rows, this shows that the three paths are examined before the first
  // change is made.
  EXPECT_FALSE(PathExists(themes_)) << "nothing created";
  EXPECT_TRUE(IdeStarts().empty()) << "nothing run";
}

TEST_F(Installation, AFileNamedThemesStopsItWithThePath) {
  WriteFileBytes(JoinPath(ideFolder_, "Themes"), "in the way");
  EXPECT_EQ(Install(), 0);
  ExpectOneBox("Impossible de créer le dossier Themes : " + themes_, IconKind::Error);
  EXPECT_TRUE(IdeStarts().empty());
}

TEST_F(Installation, AFailedCopyStopsBeforeTheImport) {
  CreateFolder(themes_);
  const std::string destination = themes_ + "Larkspire.zip";
  WriteFileBytes(destination, "old");
  // A read-only target makes the overwrite fail while the file stays readable for the comparison
  // below.
  ASSERT_TRUE(SetFileAttributesW(platform::ToWide(destination).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(Install(), 0);
  // Cleared before the expectations, because Windows refuses to delete a read-only file and the
  // temporary folder could not be emptied.
  SetFileAttributesW(platform::ToWide(destination).c_str(), FILE_ATTRIBUTE_NORMAL);
  ExpectOneBox("Échec de copie du thème vers : " + destination, IconKind::Error);
  EXPECT_EQ(ReadFileBytes(destination), "old");
  EXPECT_FALSE(PathExists(RoamingIdeTools())) << "no tools imported";
  EXPECT_TRUE(IdeStarts().empty());
}

TEST_F(Installation, OnlyAWindowsProgramIsTakenForTheIdeAndNothingIsTouchedOtherwise) {
  const std::string notes = JoinPath(ideFolder_, "notes.txt");
  WriteFileBytes(notes, "Notepad would open this");
  const std::string library = JoinPath(ideFolder_, "PureBasic.dll.exe");
  // A DLL has the same file format as a program and the copy ends in .exe, so neither the name nor
  // the format alone may decide.
  ASSERT_TRUE(CopyFileW(L"C:\\windows\\system32\\kernel32.dll", platform::ToWide(library).c_str(), FALSE));
  // Taken after the two decoys are written, so they belong to the expected content.
  const FileBytes before = FilesIn({ideFolder_, kit_});
  for (const std::string& chosen : {notes, library}) {
    SCOPED_TRACE(chosen);
    EXPECT_EQ(Install(chosen, tools_, theme_), 0);
    ExpectOneBox(kInvalid, IconKind::Error);
  }
  WriteFileBytes(ide_, "not a program at all");
  EXPECT_EQ(Install(), 0);
  ExpectOneBox(kInvalid, IconKind::Error);
  FileBytes expected = before;
  expected[ide_] = "not a program at all";
  EXPECT_EQ(FilesIn({ideFolder_, kit_}), expected);
  EXPECT_FALSE(PathExists(RoamingIdeFolder())) << "no tools written";
  EXPECT_TRUE(IdeStarts().empty()) << "nothing run, nothing opened";
}

TEST_F(Installation, AnIdeThatCannotStartIsSaidSoAfterTheToolsAndTheTheme) {
  // A program Windows cannot start from a path this long (over MAX_PATH), readable all the same.
  std::string folder = ideFolder_;
  // Each pass adds a separator and 40 letters. From a length of 60 the folder grows to 101, 142,
  // 183, 224, 265 and 306, where the loop ends, past the 260 of MAX_PATH.
  while (folder.size() < 280) {
    folder = JoinPath(folder, std::string(40, 'p'));
    CreateFolder(folder);
  }
  const std::string ide = JoinPath(folder, "PureBasic.exe");
  ASSERT_TRUE(CopyFileW(platform::ToWide(ide_).c_str(), platform::ToWide(ide).c_str(), FALSE));
  // The result is 0 although the theme and the tools are in place: a failed start undoes neither.
  EXPECT_EQ(Install(ide, tools_, theme_), 0);
  ExpectOneBox("Outils importés, mais l’IDE n’a pas pu être lancé : " + ide, IconKind::Error);
  EXPECT_EQ(ReadFileBytes(JoinPath(folder, "Themes\\Larkspire.zip")), "PK theme bytes");
  EXPECT_TRUE(PathExists(RoamingIdeTools())) << "the tools imported stay";
  EXPECT_FALSE(PathExists(ide + ".log")) << "it did not run";
}

TEST_F(Installation, AThemeChosenInTheIdesThemesFolderIsAlreadyInPlace) {
  CreateFolder(themes_);
  const std::string inPlace = themes_ + "Larkspire.zip";
  WriteFileBytes(inPlace, "PK theme in place");
  // The second spelling differs in case and slash yet names the same file. The box repeats the
  // name as chosen, LARKSPIRE.ZIP, while the folder keeps its single file under the old name.
  for (const std::string& chosen : {inPlace, JoinPath(ideFolder_, "themes/LARKSPIRE.ZIP")}) {
    SCOPED_TRACE(chosen);
    ASSERT_EQ(Install(ide_, tools_, chosen), 1);
    ExpectOneBox("Intégration importée !\n- Thème copié dans: " + themes_ + FileNamePart(chosen) +
                     "\n- Outils importés dans : " + RoamingIdeTools() + kButtonsAdded,
                 IconKind::Information);
    EXPECT_EQ(FilesIn({themes_}), (FileBytes{{inPlace, "PK theme in place"}}));
  }
  EXPECT_EQ(IdeStarts().size(), 2u);
}

}  // namespace
}  // namespace ferrovane::wine
