// Removing the IDE integration through the assistant's "Désinstaller", the real Ferrovane.exe
// in a folder of its own beside the built tools file, a theme and the pictures, on the stand-in
// IDE: installed first through "Installer" on the user's own files, then removed, the user's
// tools and buttons around ours kept; the theme, the refusal while the IDE runs, an IDE with
// nothing of ours, and installing again.
#include <windows.h>

#include <gtest/gtest.h>

#include "integration/setup_assistant_layout.h"
#include "platform/text_win.h"
#include "tests/support/companion_tools.h"
#include "tests/wine/cases/ide_fixture.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

constexpr char kQuestion[] = "Retirer de l’IDE les outils, les boutons et le thème de Ferrovane ?";
constexpr char kTheme[] = "PK theme bytes";

ToolKeys UsersTool(const std::string& name) { return IdeToolKeys("C:\\Outils\\" + name + ".exe", "%FILE", name); }

std::vector<ToolKeys> OurTools(const std::string& folder) {
  std::vector<ToolKeys> tools;
  for (const auto& tool : testing::kCompanionTools)
    tools.push_back(IdeToolKeys(JoinPath(folder, "Ferrovane.exe"), tool.arguments, tool.name));
  return tools;
}

template <typename T>
std::vector<T> Cat(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// PureBasic.prefs in the IDE's form with the user's [Global] (this theme chosen) and [Editor].
std::string Preferences(const Toolbar& toolbar, const std::string& theme = "SilkTheme.zip") {
  return IdePreferencesBytes({{"Global", {{"Version", "612"}, {"CurrentTheme", theme}}},
                              {"ToolbarNew", ToolbarKeys(toolbar)},
                              {"Editor", {{"FontSize", "10"}, {"FontName", "Consolas é"}}}});
}

// UTF-16 little endian with LF lines, as another editor may save the IDE's file.
std::string Utf16Lf(std::string utf8WithMark) {
  std::string text = utf8WithMark.substr(3);
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return Utf16WithMark(text, false);
}

class Uninstall : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFolder(program_);
    ASSERT_TRUE(CopyFileW(platform::ToWide(FerrovaneExe()).c_str(), platform::ToWide(exe_).c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(platform::ToWide(BuiltToolsFile()).c_str(),
                          platform::ToWide(JoinPath(program_, "Fenwold.prefs")).c_str(), FALSE));
    WriteFileBytes(JoinPath(program_, "Larkspire.zip"), kTheme);
    CopyBuiltPictures(program_);
  }

  // The user's roaming configuration: these tools and, when given, this PureBasic.prefs.
  void Configure(const std::vector<ToolKeys>& tools, const std::optional<std::string>& preferences) {
    configuration_.emplace(IdeToolsFileBytes(tools));
    if (preferences) WriteFileBytes(RoamingIdePreferences(), *preferences);
  }

  // "Installer" in the assistant of a start without parameters, on the stand-in IDE.
  void Install() {
    Session session(AssistantStart(exe_));
    HWND assistant = session.WaitForWindow({}, kAssistantTitle);
    ASSERT_NE(assistant, nullptr);
    SetText(Control(assistant, IdeExeField), ide_.Exe());
    Click(Control(assistant, InstallButton));
    const RunResult& r = session.WaitForExit();
    ASSERT_EQ(r.boxes.size(), 2u) << r;
    ASSERT_EQ(r.boxes[1].text.rfind("Intégration importée !", 0), 0u) << r;
  }

  // "Désinstaller" in the assistant of a start with --uninstall, the question answered so; the
  // assistant closed by hand when it stays open. `boxes`: how many to wait for.
  RunResult Remove(size_t boxes = 2, int answer = IDYES) {
    LaunchOptions options;
    options.program = exe_;
    options.tail = " --uninstall";
    options.workDir = program_;
    options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
    options.answer = [answer](const MessageBoxRecord& box) { return box.text == kQuestion ? answer : DefaultAnswer(box); };
    Session session(std::move(options));
    HWND assistant = session.WaitForWindow({}, kAssistantTitle);
    EXPECT_NE(assistant, nullptr);
    if (!assistant) return {};
    focused_ = GetDlgCtrlID(FocusOf(assistant));
    SetText(Control(assistant, IdeExeField), ide_.Exe());
    Click(Control(assistant, UninstallButton));
    EXPECT_TRUE(session.WaitForBoxes(boxes, std::chrono::seconds(30)));
    // The last box answered, the assistant closes after a removal and stays otherwise.
    closedItself_ = true;
    for (int i = 0; i < 300 && session.Running(); ++i) Sleep(10);
    if (session.Running()) {
      closedItself_ = false;
      PostMessageW(assistant, WM_CLOSE, 0, 0);
    }
    RunResult r = session.WaitForExit();
    EXPECT_FALSE(r.timedOut);
    return r;
  }

  static void ExpectQuestionThen(const RunResult& r, const std::string& text, IconKind icon) {
    ASSERT_EQ(r.boxes.size(), 2u) << r;
    EXPECT_EQ(r.boxes[0].title, "Désinstallation");
    EXPECT_EQ(r.boxes[0].text, kQuestion);
    EXPECT_EQ(r.boxes[0].icon, IconKind::None) << r.boxes[0];
    EXPECT_EQ(r.boxes[0].buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(r.boxes[0].defaultButton, IDNO) << "Enter removes nothing";
    EXPECT_EQ(r.boxes[1].title, "Désinstallation");
    EXPECT_EQ(r.boxes[1].text, text);
    EXPECT_EQ(r.boxes[1].icon, icon) << r.boxes[1];
  }

  std::string ThemeInstalled() const { return JoinPath(ide_.Folder(), "Themes\\Larkspire.zip"); }
  std::string RemovedText(size_t buttons, bool themeChoice = false) const {
    return "- Outils retirés de : " + RoamingIdeTools() + " (9)\n- Boutons retirés de : " + RoamingIdePreferences() +
           " (" + std::to_string(buttons) + ")" +
           (themeChoice ? "\n- Thème de l’IDE remis à SilkTheme.zip dans : " + RoamingIdePreferences() : "") +
           "\n- Thème retiré : " + ThemeInstalled();
  }
  FileBytes Files() const { return FilesIn({program_, ide_.Folder(), RoamingIdeFolder()}); }

  TempDir dir_;
  const std::string program_ = dir_ / "Ferrovane é";
  const std::string exe_ = JoinPath(program_, "Ferrovane.exe");
  StandInIde ide_;
  std::optional<StoredIdeConfiguration> configuration_;
  int focused_ = 0;
  bool closedItself_ = false;
};

TEST_F(Uninstall, TheSwitchOpensTheAssistantWithDesinstallerFocusedBesideInstaller) {
  Configure({UsersTool("Formater")}, std::nullopt);
  const FileBytes before = Files();
  const RunResult r = Remove(1, IDNO);
  EXPECT_EQ(focused_, UninstallButton);
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].text, kQuestion);
  EXPECT_FALSE(closedItself_) << "No: the assistant stays";
  EXPECT_EQ(Files(), before) << "No removes nothing";
}

// The user's files in the IDE's form: installed, then removed, byte for byte as they were; with
// the user's tools and buttons added before, between and after ours since, every one of them
// kept in its order and the file in the IDE's form.
TEST_F(Uninstall, GivesBackTheUsersFilesAndKeepsWhatTheyAddedAroundOurs) {
  const std::vector<ToolKeys> tools{UsersTool("Avant")};
  const std::string toolsBefore = IdeToolsFileBytes(tools);
  const std::string preferencesBefore = Preferences(UsersToolbar());
  Configure(tools, preferencesBefore);
  Install();
  ASSERT_NE(ReadFileBytes(RoamingIdeTools()), toolsBefore);
  RunResult r = Remove();
  ExpectQuestionThen(r, RemovedText(7), IconKind::Information);
  EXPECT_TRUE(closedItself_);
  EXPECT_EQ(ReadFileBytes(RoamingIdeTools()), toolsBefore);
  EXPECT_EQ(ReadFileBytes(RoamingIdePreferences()), preferencesBefore);
  EXPECT_FALSE(PathExists(ThemeInstalled()));
  EXPECT_EQ(ReadFileBytes(RoamingIdeTools() + ".avant-ferrovane"), toolsBefore);
  EXPECT_NE(ReadFileBytes(RoamingIdeTools() + ".bak"), toolsBefore) << "the installed file, before the removal";

  // Again, and the user adds tools and buttons around ours, and chooses our theme.
  Install();
  const ToolbarEntry between{"Menu:Save", "Tool:Entre"}, after{"Menu:Kill", "Tool:Après"};
  const Toolbar ours = OurButtons(program_, 16);
  Toolbar toolbar = Join(UsersToolbar(), Join({kSeparatorEntry}, ours));
  toolbar.insert(toolbar.begin() + static_cast<std::ptrdiff_t>(UsersToolbar().size() + 3), between);
  toolbar.push_back(after);
  ASSERT_EQ(ReadFileBytes(RoamingIdePreferences()), Preferences(Join(UsersToolbar(), Join({kSeparatorEntry}, ours))));
  WriteFileBytes(RoamingIdePreferences(), Preferences(toolbar, "Larkspire.zip"));
  std::vector<ToolKeys> withOurs = Cat(tools, OurTools(program_));
  withOurs.insert(withOurs.begin() + 4, UsersTool("Entre"));
  withOurs.push_back(UsersTool("Après"));
  WriteFileBytes(RoamingIdeTools(), IdeToolsFileBytes(withOurs));

  r = Remove();
  ExpectQuestionThen(r, RemovedText(7, true), IconKind::Information);
  EXPECT_EQ(ReadFileBytes(RoamingIdeTools()),
            IdeToolsFileBytes({UsersTool("Avant"), UsersTool("Entre"), UsersTool("Après")}));
  EXPECT_EQ(ReadFileBytes(RoamingIdePreferences()), Preferences(Join(UsersToolbar(), {between, after})))
      << "the IDE's own theme chosen again";
  EXPECT_EQ(ReadFileBytes(RoamingIdePreferences() + ".bak"), Preferences(toolbar, "Larkspire.zip"));
}

// The same in UTF-16 with LF lines: every tool and item of the user's kept; the tools file comes
// back in the IDE's form, PureBasic.prefs in the encoding and line ends it had.
TEST_F(Uninstall, InUtf16WithLfEveryToolAndItemOfTheUsersIsKept) {
  Configure({}, std::nullopt);
  WriteFileBytes(RoamingIdeTools(), Utf16Lf(IdeToolsFileBytes({UsersTool("Avant")})));
  WriteFileBytes(RoamingIdePreferences(), Utf16Lf(Preferences(UsersToolbar())));
  Install();
  std::vector<ToolKeys> withOurs = Cat({UsersTool("Avant")}, OurTools(program_));
  withOurs.insert(withOurs.begin() + 3, UsersTool("Entre"));
  withOurs.push_back(UsersTool("Après"));
  WriteFileBytes(RoamingIdeTools(), Utf16Lf(IdeToolsFileBytes(withOurs)));
  const ToolbarEntry between{"Menu:Save", "Tool:Entre"}, after{"Menu:Kill", "Tool:Après"};
  Toolbar toolbar = Join(UsersToolbar(), Join({kSeparatorEntry}, OurButtons(program_, 16)));
  toolbar.insert(toolbar.begin() + 8, between);
  toolbar.push_back(after);
  WriteFileBytes(RoamingIdePreferences(), Utf16Lf(Preferences(toolbar)));

  const RunResult r = Remove();
  ExpectQuestionThen(r, RemovedText(7), IconKind::Information);
  EXPECT_EQ(ReadFileBytes(RoamingIdeTools()),
            IdeToolsFileBytes({UsersTool("Avant"), UsersTool("Entre"), UsersTool("Après")}));
  EXPECT_EQ(ReadFileBytes(RoamingIdePreferences()), Utf16Lf(Preferences(Join(UsersToolbar(), {between, after}))));
}

// A theme the user changed since is theirs: it stays, and so does the IDE's choice of it.
TEST_F(Uninstall, AThemeChangedSinceTheInstallationIsKept) {
  Configure({UsersTool("Avant")}, Preferences(UsersToolbar()));
  Install();
  const std::string chosen = Preferences(Join(UsersToolbar(), Join({kSeparatorEntry}, OurButtons(program_, 16))),
                                         "Larkspire.zip");
  WriteFileBytes(RoamingIdePreferences(), chosen);
  WriteFileBytes(ThemeInstalled(), "PK a theme of the user's");
  const RunResult r = Remove();
  ExpectQuestionThen(r,
                     "- Outils retirés de : " + RoamingIdeTools() + " (9)\n- Boutons retirés de : " +
                         RoamingIdePreferences() + " (7)",
                     IconKind::Information);
  EXPECT_EQ(ReadFileBytes(ThemeInstalled()), "PK a theme of the user's");
  EXPECT_EQ(ReadFileBytes(RoamingIdePreferences()), Preferences(UsersToolbar(), "Larkspire.zip"));
}

TEST_F(Uninstall, RefusedWhileTheIdeRunsAndNothingChanges) {
  Configure({UsersTool("Avant")}, Preferences(UsersToolbar()));
  Install();
  const FileBytes before = Files();
  RunResult r;
  {
    RunningIde running(ide_);
    r = Remove(1);
  }
  ASSERT_EQ(r.boxes.size(), 1u) << r;
  EXPECT_EQ(r.boxes[0].title, "Désinstallation");
  EXPECT_EQ(r.boxes[0].text, "PureBasic est ouvert. Fermez l’IDE, puis cliquez de nouveau sur « Désinstaller ».");
  EXPECT_EQ(r.boxes[0].icon, IconKind::Error);
  EXPECT_FALSE(closedItself_) << "the assistant stays, for another try";
  EXPECT_EQ(Files(), before);
}

// Nothing of ours there (never installed, or removed already): nothing is written at all; the
// assistant stays open, for another PureBasic.exe. A path that is no program is refused first.
TEST_F(Uninstall, NothingInstalledWritesNothing) {
  Configure({UsersTool("Avant")}, Preferences(UsersToolbar(), "Larkspire.zip"));
  const FileBytes before = Files();
  const RunResult r = Remove();
  ExpectQuestionThen(r, "Rien de Ferrovane n’était installé dans cet IDE.", IconKind::Information);
  EXPECT_FALSE(closedItself_);
  EXPECT_EQ(Files(), before) << "no theme of ours: the IDE's choice is not ours to change either";

  LaunchOptions options;
  options.program = exe_;
  options.tail = " --uninstall";
  Session session(std::move(options));
  HWND assistant = session.WaitForWindow({}, kAssistantTitle);
  ASSERT_NE(assistant, nullptr);
  SetText(Control(assistant, IdeExeField), JoinPath(program_, "Fenwold.prefs"));
  Click(Control(assistant, UninstallButton));
  ASSERT_TRUE(session.WaitForBoxes(1));
  EXPECT_EQ(session.Boxes()[0].text, "Chemin invalide. Merci de sélectionner PureBasic.exe.");
  EXPECT_EQ(session.Boxes()[0].icon, IconKind::Error);
  PostMessageW(assistant, WM_CLOSE, 0, 0);
  session.WaitForExit();
  EXPECT_EQ(Files(), before);
}

// A file that cannot be written is named with the reason and left as it was; the rest is done.
TEST_F(Uninstall, AFileThatCannotBeWrittenIsNamedAndLeftAsItWas) {
  Configure({UsersTool("Avant")}, Preferences(UsersToolbar()));
  Install();
  const std::string installed = ReadFileBytes(RoamingIdeTools());
  const std::wstring tools = platform::ToWide(RoamingIdeTools());
  ASSERT_TRUE(SetFileAttributesW(tools.c_str(), FILE_ATTRIBUTE_READONLY));
  const RunResult r = Remove();
  SetFileAttributesW(tools.c_str(), FILE_ATTRIBUTE_NORMAL);
  ExpectQuestionThen(r,
                     "- Écriture impossible : " + RoamingIdeTools() +
                         " (fichier en lecture seule, verrouillé ou disque plein)\n- Boutons retirés de : " +
                         RoamingIdePreferences() + " (7)\n- Thème retiré : " + ThemeInstalled(),
                     IconKind::Error);
  EXPECT_FALSE(closedItself_);
  EXPECT_EQ(ReadFileBytes(RoamingIdeTools()), installed);
  EXPECT_EQ(ReadFileBytes(RoamingIdePreferences()), Preferences(UsersToolbar()));
}

// Installing after a removal: the files of the first installation.
TEST_F(Uninstall, InstallingAgainGivesTheFirstInstallationsFiles) {
  Configure({UsersTool("Avant")}, Preferences(UsersToolbar()));
  Install();
  const FileBytes first = Files();
  ASSERT_EQ(Remove().boxes.size(), 2u);
  Install();
  EXPECT_EQ(Files(), first);
}

}  // namespace
}  // namespace ferrovane::wine
