// The interactive start without parameters: the question, the installation assistant and its
// choosers, installing through it, and No leading to the main window.
#include <windows.h>

#include <gtest/gtest.h>

#include "integration/setup_assistant_layout.h"
#include "platform/text_win.h"
#include "tests/wine/cases/ide_fixture.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

constexpr char kTip[] =
    "Conseil : placez 'Fenwold.prefs' et 'Larkspire.zip' à côté de Ferrovane.exe pour auto-renseignement.\n"
    "Après import, choisissez le thème dans Préférences → General → Themes ; les boutons git sont ajoutés à la "
    "barre d’outils.";

// One expected control. The number finds it, the name only labels a failure, and the rectangle is
// compared with the control's position inside its parent.
struct Row {
  int number;
  const char* name;
  const char* className;
  int x, y, width, height;
  const char* text;  // nullptr: a candidate path, checked on its own
};

// The assistant as the user is promised it, in creation order, 96-DPI units.
const Row kTable[] = {
    {110, "IdeExeLabel", "Static", 10, 16, 140, 22, "PureBasic.exe :"},
    {111, "IdeExeField", "Edit", 160, 14, 420, 24, ""},
    {112, "IdeExeBrowse", "Button", 590, 14, 80, 24, "Parcourir…"},
    {113, "ToolsFileLabel", "Static", 10, 56, 140, 22, "Fichier outils :"},
    {114, "ToolsFileField", "Edit", 160, 54, 420, 24, nullptr},
    {115, "ToolsFileBrowse", "Button", 590, 54, 80, 24, "Parcourir…"},
    {116, "ThemeFileLabel", "Static", 10, 96, 140, 22, "Thème icônes :"},
    {117, "ThemeFileField", "Edit", 160, 94, 420, 24, nullptr},
    {118, "ThemeFileBrowse", "Button", 590, 94, 80, 24, "Parcourir…"},
    {122, "UninstallButton", "Button", 230, 150, 140, 30, "Désinstaller"},
    {119, "InstallButton", "Button", 380, 150, 140, 30, "Installer"},
    {120, "CancelButton", "Button", 530, 150, 140, 30, "Annuler"},
    {121, "TipLabel", "Static", 10, 190, 660, 40, kTip},
};


// The program started without parameters from its own lone folder, the question answered.
class FirstRun : public ::testing::Test {
 protected:
  // The variable is removed first, so that a project set in the tester's own environment cannot
  // change the start. The caller's changes follow it, which lets the project case set the same
  // variable again.
  void Start(int answer, std::vector<EnvChange> env = {}) {
    LaunchOptions options;
    options.program = lone_.Exe();
    options.workDir = lone_.Folder();
    options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
    options.env.insert(options.env.end(), env.begin(), env.end());
    // Only the first question gets the test's answer, recognised by its exact text; other boxes
    // take the default. The answer is captured by value because the session calls this after Start
    // has returned.
    options.answer = [answer](const MessageBoxRecord& box) {
      return box.text == kFirstRunQuestion ? answer : DefaultAnswer(box);
    };
    // Emplacing ends a session left from an earlier Start before the new one is built.
    session_.emplace(std::move(options));
  }
  // Uses EXPECT because an ASSERT cannot stand in a function that returns a value. Callers
  // therefore check the handle again with ASSERT before they use it.
  HWND Assistant() {
    HWND w = session_->WaitForWindow({}, kAssistantTitle);
    EXPECT_NE(w, nullptr) << "no assistant";
    return w;
  }
  std::string Field(HWND window, int number) { return Text(Control(window, number)); }

  // Declared before session_, so it is destroyed after it: the session is gone before the
  // program's folder object is.
  LoneProgram lone_;
  std::optional<Session> session_;
};

TEST_F(FirstRun, AsksWithoutIconAndYesOpensTheAssistantWithItsCandidates) {
  Start(IDYES);
  HWND assistant = Assistant();
  ASSERT_NE(assistant, nullptr);
  const auto boxes = session_->Boxes();
  // An ASSERT, since the lines below read the first element.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Ferrovane");
  EXPECT_EQ(boxes[0].text, kFirstRunQuestion);
  EXPECT_EQ(boxes[0].icon, IconKind::None) << boxes[0];
  EXPECT_EQ(boxes[0].buttons, (std::vector<int>{IDYES, IDNO}));

  // The size leaves a margin of 10 around the lowest control: the tip ends at 10 + 660 = 670
  // across and 190 + 40 = 230 down, which gives 680 by 240.
  const RECT client = ClientRect(assistant);
  EXPECT_EQ(client.right, 680);
  EXPECT_EQ(client.bottom, 240);
  std::vector<int> created, tableOrder;
  // The numbers are compared as a sequence, not as a set. Uninstall is 122 but is created before
  // 119, so sorting the table by number would break this check.
  for (HWND c : Children(assistant)) created.push_back(GetDlgCtrlID(c));
  for (const Row& row : kTable) tableOrder.push_back(row.number);
  EXPECT_EQ(created, tableOrder) << "one control per row, created in table order";
  for (const Row& row : kTable) {
    HWND c = Control(assistant, row.number);
    ASSERT_NE(c, nullptr) << row.name;
    EXPECT_EQ(ClassName(c), row.className) << row.name;
    const RECT r = RectInParent(c);
    EXPECT_EQ(r.left, row.x) << row.name;
    EXPECT_EQ(r.top, row.y) << row.name;
    EXPECT_EQ(r.right - r.left, row.width) << row.name;
    EXPECT_EQ(r.bottom - r.top, row.height) << row.name;
    // Tests the pointer, not the length: an empty string is still compared, as for the IDE field,
    // and only the two rows with nullptr are left to the path checks below.
    if (row.text) {
      EXPECT_EQ(Text(c), row.text) << row.name;
    }
  }
  EXPECT_EQ(Field(assistant, ToolsFileField), lone_.Folder() + "\\Fenwold.prefs");
  EXPECT_EQ(Field(assistant, ThemeFileField), lone_.Folder() + "\\Larkspire.zip");

  Click(Control(assistant, CancelButton));
  const RunResult& r = session_->WaitForExit();
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0u);
  // The one box is the question itself, so Cancel neither asks nor reports anything.
  EXPECT_EQ(r.boxes.size(), 1u) << "nothing installed, no other box";
}

// MulDiv rounds to the nearest unit. At 144 DPI a value grows by half, so x = 590 becomes 885 and
// a height of 22 becomes 33.
int Scaled(int value, int dpi) { return MulDiv(value, dpi, 96); }

TEST_F(FirstRun, TheAssistantScalesWithTheDisplayAndHasItsTipsAndTabOrder) {
  // Must stand before Start, so that the program already finds the 144 DPI setting when it creates
  // its window.
  DisplayDpiSetting dpi(144);
  Start(IDYES);
  HWND assistant = Assistant();
  ASSERT_NE(assistant, nullptr);
  const RECT client = ClientRect(assistant);
  // 680 × 144 / 96 = 1020, and 240 grows to 360 in the same way.
  EXPECT_EQ(client.right, 1020);
  EXPECT_EQ(client.bottom, 360);
  for (const Row& row : kTable) {
    const RECT r = RectInParent(Control(assistant, row.number));
    EXPECT_EQ(r.left, Scaled(row.x, 144)) << row.name;
    EXPECT_EQ(r.top, Scaled(row.y, 144)) << row.name;
    EXPECT_EQ(r.right - r.left, Scaled(row.width, 144)) << row.name;
    EXPECT_EQ(r.bottom - r.top, Scaled(row.height, 144)) << row.name;
  }

  std::vector<std::pair<int, std::string>> tips;
  // Each tip is paired with the number of its control, so the comparison covers the order and the
  // count too: a tip on a label would show up as an extra entry.
  for (const ToolTip& tip : ToolTipsOf(assistant)) tips.emplace_back(GetDlgCtrlID(tip.tool), tip.text);
  const std::vector<std::pair<int, std::string>> expected{
      {IdeExeField, "Chemin de PureBasic.exe (IDE)."},
      {IdeExeBrowse, "Parcourir pour sélectionner l’exécutable de l’IDE PureBasic."},
      {ToolsFileField, "Fichier d’outils externes à importer (/A)."},
      {ToolsFileBrowse, "Parcourir le fichier 'Fenwold.prefs'."},
      {ThemeFileField, "Archive ZIP du thème d’icônes pour la Toolbar."},
      {ThemeFileBrowse, "Parcourir le fichier 'Larkspire.zip'."},
      {UninstallButton, "Retirer les outils, les boutons et le thème de Ferrovane de l’IDE."},
      {InstallButton, "Lancer l’installation (copie du thème + import des outils)."},
      {CancelButton, "Fermer l’assistant sans rien modifier."},
  };
  EXPECT_EQ(tips, expected);

  std::vector<int> visited;
  // There are nine tab stops and ten presses, so the tenth has to land on the first field again
  // and shows that the order wraps round.
  for (int i = 0; i < 10; ++i) {
    // With no focus yet the key goes to the assistant itself. Waiting for the focus to move before
    // the next press keeps two Tabs from being counted as one step.
    const HWND before = FocusOf(assistant);
    PostKeyPress(before ? before : assistant, VK_TAB);
    visited.push_back(GetDlgCtrlID(WaitForFocusChange(assistant, before)));
  }
  EXPECT_EQ(visited, (std::vector<int>{IdeExeField, IdeExeBrowse, ToolsFileField, ToolsFileBrowse, ThemeFileField,
                                       ThemeFileBrowse, UninstallButton, InstallButton, CancelButton,
                                       IdeExeField}))
      << "labels take no focus; Tab on the last goes to the first";

  PostMessageW(assistant, WM_CLOSE, 0, 0);
  EXPECT_EQ(session_->WaitForExit().exitCode, 0u);
}

TEST_F(FirstRun, TheCloseBoxEndsTheProgramWithoutTheMainWindow) {
  Start(IDYES);
  HWND assistant = Assistant();
  ASSERT_NE(assistant, nullptr);
  PostMessageW(assistant, WM_CLOSE, 0, 0);
  // The exit is the proof here: if the main window opened instead, the program would go on running
  // and the wait would end as timed out.
  const RunResult& r = session_->WaitForExit();
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0u);
}

TEST_F(FirstRun, NoOpensTheMainWindowOnTheProgramsOrTheProjectsFolder) {
  RepoWithRemote repo(false);
  struct Case {
    std::vector<EnvChange> env;
    std::string folder;
  } cases[] = {
      {{}, lone_.Folder() + "\\"},
      {{EnvChange::Set("PB_TOOL_Project", repo / "projet.pbp")}, repo.Work()},
  };
  // Each case needs a program of its own, as the environment is read from the launch options. The
  // session is closed and reset before the next Start.
  for (auto& c : cases) {
    Start(IDNO, c.env);
    HWND main = session_->WaitForWindow({}, kMainWindowTitle);
    ASSERT_NE(main, nullptr);
    // The folder, through git's top level when it is in a repository.
    HWND repoField = Control(main, 11);
    // The field is filled some time after the window shows, so it is polled for about five seconds
    // (500 × 10 ms). Running out of time is not reported here; the comparison below then fails on
    // the empty text.
    for (int i = 0; i < 500 && Text(repoField).empty(); ++i) Sleep(10);
    // Compared as paths, not as text, because git writes its top level with forward slashes while
    // the expected folder has backslashes.
    EXPECT_TRUE(SamePath(Text(repoField), c.folder)) << Text(repoField) << " vs " << c.folder;
    EXPECT_EQ(FindTopLevel(session_->ProcessId(), {}, kAssistantTitle), nullptr);
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(session_->WaitForExit().exitCode, 0u);
    session_.reset();
  }
}

TEST_F(FirstRun, InstallingThroughTheAssistantClosesItAndEndsTheProgram) {
  // In place before the program starts, because the installation writes the IDE's own tools file.
  StoredIdeConfiguration configuration;
  // The tools file and the theme lie beside the program before it starts, so their two fields are
  // filled as candidates and only the IDE's path has to be typed.
  ASSERT_TRUE(CopyFileW(platform::ToWide(BuiltToolsFile()).c_str(),
                        platform::ToWide(JoinPath(lone_.Folder(), "Fenwold.prefs")).c_str(), FALSE));
  // The content need not be a real archive: the test only asks that the same bytes arrive in the
  // IDE's Themes folder.
  WriteFileBytes(JoinPath(lone_.Folder(), "Larkspire.zip"), "PK theme");
  CopyBuiltPictures(lone_.Folder());
  TempDir ide;
  const std::string ideExe = ide / "PureBasic.exe";
  ASSERT_TRUE(CopyFileW(platform::ToWide(IdeStandInExe()).c_str(), platform::ToWide(ideExe).c_str(), FALSE));

  Start(IDYES);
  HWND assistant = Assistant();
  ASSERT_NE(assistant, nullptr);
  // Installing with the IDE field still empty fails, and the assistant stays as it was.
  Click(Control(assistant, InstallButton));
  // The question was the first box, so the refusal is the second, at index 1. The success message
  // later makes three.
  ASSERT_TRUE(session_->WaitForBoxes(2));
  EXPECT_EQ(session_->Boxes()[1].text,
            "Chemins invalides. Merci de sélectionner PureBasic.exe, le fichier d’outils et le thème.");
  EXPECT_EQ(Field(assistant, ToolsFileField), lone_.Folder() + "\\Fenwold.prefs");

  SetText(Control(assistant, IdeExeField), ideExe);
  Click(Control(assistant, InstallButton));
  const RunResult& r = session_->WaitForExit();
  EXPECT_FALSE(r.timedOut);
  ASSERT_EQ(r.boxes.size(), 3u) << r;
  EXPECT_EQ(r.boxes[2].title, "Installation");
  EXPECT_EQ(r.boxes[2].icon, IconKind::Information);
  EXPECT_EQ(r.boxes[2].text, "Intégration importée !\n- Thème copié dans: " + ide.Path() +
                                 "\\Themes\\Larkspire.zip\n- Outils importés dans : " + RoamingIdeTools() + kButtonsAdded);
  EXPECT_EQ(ReadFileBytes(ide / "Themes\\Larkspire.zip"), "PK theme");
  // The log must contain the import switch with its path in quotes; what else the command line
  // holds is left open.
  EXPECT_NE(ReadFileBytes(ideExe + ".log").find("/A \"" + RoamingIdeTools() + "\""), std::string::npos);
}

// The platform's open-file dialog of one of the assistant's buttons.
class Chooser {
 public:
  // Waits for a dialog of the system class #32770 with this title. The handle is null when none
  // appears, so a test checks Dialog() before it calls anything else.
  Chooser(Session& session, const std::string& title) : dialog_(session.WaitForWindow("#32770", title)) {}
  HWND Dialog() const { return dialog_; }
  std::string FileName() const { return Text(FileNameBox()); }
  std::string Filter() const { return Text(Control(dialog_, 1136)); }
  // Types a name and presses Open; a bare name is taken in the folder the dialog shows.
  void Open(const std::string& name) {
    // An empty name leaves the box as the dialog filled it, so a preselected file can be opened as
    // it stands.
    if (!name.empty()) SetText(FileNameBox(), name);
    PressUntilGone(dialog_, IDOK);
  }
  void Cancel() { PressUntilGone(dialog_, IDCANCEL); }

 private:
  HWND FileNameBox() const { return Control(dialog_, 1148); }
  HWND dialog_;
};

// Polls for about five seconds until the text differs from the old one, because the dialog can be
// gone before the field is filled. On a timeout it returns the text as it is, so the caller's
// comparison fails and shows it.
std::string WaitForChange(HWND control, const std::string& old) {
  for (int i = 0; i < 500; ++i) {
    const std::string now = Text(control);
    if (now != old) return now;
    Sleep(10);
  }
  return Text(control);
}

TEST_F(FirstRun, EachChooserStartsWhereItsFieldSaysAndFillsIt) {
  TempDir kit;
  // The space and the accented letter check that the path survives the way from the field to the
  // dialog and back.
  const std::string pb = kit / "PB é";
  CreateFolder(pb);
  WriteFileBytes(JoinPath(pb, "PureBasic.exe"), "x");
  Start(IDYES);
  HWND assistant = Assistant();
  ASSERT_NE(assistant, nullptr);

  // The IDE chooser opens in the folder of the field's path, with no name preselected.
  SetText(Control(assistant, IdeExeField), JoinPath(pb, "PureBasic.exe"));
  Click(Control(assistant, IdeExeBrowse));
  {
    Chooser chooser(*session_, "Choisir PureBasic.exe");
    ASSERT_NE(chooser.Dialog(), nullptr);
    EXPECT_EQ(chooser.FileName(), "");
    // Found at position 0 means that the filter's text begins with this word; the rest is not
    // fixed.
    EXPECT_EQ(chooser.Filter().find("Exécutable"), 0u) << chooser.Filter();
    // No such file exists in the folder, so the chooser must also accept a name that is not there
    // yet. As the name is bare, the full path expected below also proves which folder the dialog
    // opened in.
    chooser.Open("Autre.exe");
  }
  EXPECT_EQ(WaitForChange(Control(assistant, IdeExeField), JoinPath(pb, "PureBasic.exe")), JoinPath(pb, "Autre.exe"));

  // The tools chooser opens on the whole path, its name preselected; Open hands it back.
  const std::string tools = JoinPath(pb, "outils.prefs");
  SetText(Control(assistant, ToolsFileField), tools);
  Click(Control(assistant, ToolsFileBrowse));
  {
    Chooser chooser(*session_, "Choisir le fichier d'outils");
    ASSERT_NE(chooser.Dialog(), nullptr);
    EXPECT_EQ(chooser.FileName(), "outils.prefs");
    EXPECT_EQ(chooser.Filter().find("Prefs"), 0u) << chooser.Filter();
    chooser.Open("autre.prefs");
  }
  EXPECT_EQ(WaitForChange(Control(assistant, ToolsFileField), tools), JoinPath(pb, "autre.prefs"));

  // A cancelled chooser changes nothing.
  const std::string theme = Field(assistant, ThemeFileField);
  Click(Control(assistant, ThemeFileBrowse));
  {
    Chooser chooser(*session_, "Choisir le thème (zip)");
    ASSERT_NE(chooser.Dialog(), nullptr);
    // The name comes from the candidate the assistant filled in at the start; this test never
    // typed one.
    EXPECT_EQ(chooser.FileName(), "Larkspire.zip");
    EXPECT_EQ(chooser.Filter().find("Zip"), 0u) << chooser.Filter();
    chooser.Cancel();
  }
  EXPECT_EQ(Field(assistant, ThemeFileField), theme);

  Click(Control(assistant, CancelButton));
  EXPECT_EQ(session_->WaitForExit().exitCode, 0u);
}

}  // namespace
}  // namespace ferrovane::wine
