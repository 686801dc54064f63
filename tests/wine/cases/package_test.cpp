// The package as a user gets it: unzipped into a fresh folder whose name has a blank and an
// accent (tests/release/package_wine_test.sh does that and names the folder in
// FERROVANE_PACKAGE_FOLDER), its first run installing through the assistant, the program's
// icon on both windows, and what Explorer reads from the program file.
#include <windows.h>
#include <shlobj.h>
#include <knownfolders.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "ferrovane_version.h"
#include "integration/setup_assistant_layout.h"
#include "platform/text_win.h"
#include "res/resource_ids.h"
#include "tests/wine/cases/ide_fixture.h"
#include "tests/wine/cases/program_texts.h"
#include "tests/wine/driver/controls.h"
#include "tests/wine/driver/driver.h"
#include "tests/wine/driver/window_icon.h"

namespace ferrovane::wine {
namespace {

// Checks the packaged program from the outside, by starting it, driving its windows and reading
// its file. The folder named in the environment gives the Package fixture its program path; a test
// then calls Start, finds a window through session_, acts on its controls, and takes message boxes
// and exit code from WaitForExit. The last test starts nothing and reads the version and icon
// resources straight from the file. Tests that install touch state shared by the whole user
// account, the roaming IDE folder and the display's DPI, so guard objects record it first and put
// it back when the test body ends.
constexpr char kSuccessStart[] = "Intégration importée !\n- Thème copié dans: ";

std::string PackageFolder() {
  wchar_t buf[MAX_PATH];
  const DWORD n = GetEnvironmentVariableW(L"FERROVANE_PACKAGE_FOLDER", buf, MAX_PATH);
  // On success n counts the characters without the ending null. Zero means unset or empty, and a
  // value that does not fit makes the call return the size it needs, MAX_PATH or more; both give
  // an empty string, which SetUp turns into a failure.
  return n > 0 && n < MAX_PATH ? platform::ToUtf8(std::wstring_view(buf, n)) : std::string();
}

std::string RoamingFolder() {
  PWSTR path = nullptr;
  const HRESULT hr = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path);
  std::string out = SUCCEEDED(hr) ? platform::ToUtf8(path) : std::string();
  // The shell allocates the path and the caller must free it whether or not the call succeeded, so
  // this runs on both ways through.
  CoTaskMemFree(path);
  return out;
}

// The files of one folder (not its subfolders), put back as they were when the guard ends:
// new files removed, changed ones rewritten, a folder that was not there removed.
class FolderRestored {
 public:
  // Has to be built before the test touches the folder, since what is on disk now is what comes
  // back later. existed_ is computed from folder_, which works because folder_ is declared first.
  explicit FolderRestored(std::string folder) : folder_(std::move(folder)), existed_(IsDirectory(folder_)) {
    if (existed_)
      for (const std::string& name : Names()) files_[name] = ReadFileBytes(JoinPath(folder_, name));
  }
  // Compares the folder with the snapshot and writes only what differs. A destructor that lets an
  // exception out ends the whole test process, so a failed restore is reported as a failure of the
  // running test instead.
  ~FolderRestored() {
    try {
      if (!existed_) {
        RemoveTree(folder_);
        return;
      }
      for (const std::string& name : Names())
        if (!files_.count(name)) RemoveTree(JoinPath(folder_, name));
      // The existence check comes first so that a file deleted by the test is written again
      // without trying to read it.
      for (const auto& [name, bytes] : files_)
        if (!PathExists(JoinPath(folder_, name)) || ReadFileBytes(JoinPath(folder_, name)) != bytes)
          WriteFileBytes(JoinPath(folder_, name), bytes);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "could not put " << folder_ << " back: " << e.what();
    }
  }
  FolderRestored(const FolderRestored&) = delete;
  FolderRestored& operator=(const FolderRestored&) = delete;

 private:
  // Lists plain files only. The pattern "*" also yields "." and "..", which carry the directory
  // attribute and are dropped with the real subfolders. A folder that cannot be searched gives an
  // empty list.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(platform::ToWide(JoinPath(folder_, "*")).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(platform::ToUtf8(data.cFileName));
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
  }

  std::string folder_;
  // False makes the destructor delete the whole folder, subfolders included, instead of comparing
  // files.
  bool existed_;
  // Name to full content, kept in memory; stays empty when the folder did not exist.
  std::map<std::string, std::string> files_;
};

// Common ground of the suites here: the paths of the unzipped program and the one session a test
// starts. exe_ is built from folder_, so their order of declaration matters.
class Package : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests may rely on a folder
    // name and an existing program.
    ASSERT_FALSE(folder_.empty()) << "FERROVANE_PACKAGE_FOLDER names no folder: run tests/release/package_wine_test.sh";
    ASSERT_TRUE(PathExists(exe_)) << exe_;
  }
  // The unzipped program started as from Explorer: no parameter, its own folder as working folder.
  void Start(int answer) {
    LaunchOptions options;
    options.program = exe_;
    options.workDir = folder_;
    // A project variable inherited from the test's own environment would make this differ from a
    // plain start.
    options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
    // The lambda holds answer by value because it outlives this call: it moves into the session
    // with the options. Only a box whose text is exactly the first-run question gets the chosen
    // answer.
    options.answer = [answer](const MessageBoxRecord& box) {
      return box.text == kFirstRunQuestion ? answer : DefaultAnswer(box);
    };
    session_.emplace(std::move(options));
  }

  const std::string folder_ = PackageFolder();
  const std::string exe_ = JoinPath(folder_, "Ferrovane.exe");
  // Empty until Start, as each test first prepares its files and settings.
  std::optional<Session> session_;
};

TEST_F(Package, TheFolderHasABlankAndAnAccent) {
  EXPECT_NE(folder_.find(' '), std::string::npos) << folder_;
  EXPECT_NE(folder_.find("é"), std::string::npos) << folder_;
  // Ten characters are the backslash and the nine letters of the name.
  EXPECT_EQ(folder_.substr(folder_.size() - 10), "\\Ferrovane") << "the zip's one folder";
}

TEST_F(Package, TheFirstRunFindsTheCompanionsAndInstallsWithTheIde) {
  // Declared before the IDE folder and the start, so the snapshot predates the installation.
  FolderRestored ideSettings(JoinPath(RoamingFolder(), "PureBasic"));
  TempDir ide;
  const std::string ideExe = ide / "PureBasic.exe";
  ASSERT_TRUE(CopyFileW(platform::ToWide(IdeStandInExe()).c_str(), platform::ToWide(ideExe).c_str(), FALSE));

  Start(IDYES);
  HWND assistant = session_->WaitForWindow({}, kAssistantTitle);
  ASSERT_NE(assistant, nullptr);
  const std::string tools = Text(Control(assistant, ToolsFileField));
  const std::string theme = Text(Control(assistant, ThemeFileField));
  // Both fields are read before anything is typed, so these are the values the program found by
  // itself beside its own file.
  EXPECT_EQ(tools, JoinPath(folder_, "Fenwold.prefs"));
  EXPECT_EQ(theme, JoinPath(folder_, "Larkspire.zip"));
  EXPECT_TRUE(PathExists(tools) && !IsDirectory(tools)) << tools;
  EXPECT_TRUE(PathExists(theme) && !IsDirectory(theme)) << theme;

  SetText(Control(assistant, IdeExeField), ideExe);
  Click(Control(assistant, InstallButton));
  const RunResult& r = session_->WaitForExit();
  EXPECT_FALSE(r.timedOut) << r;
  // The first box is the first-run question, the second the result of the installation. The count
  // must be asserted before boxes[1] is used.
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  const MessageBoxRecord& done = r.boxes[1];
  EXPECT_EQ(done.title, "Installation");
  EXPECT_EQ(done.icon, IconKind::Information) << done;
  const std::string copied = ide / "Themes\\Larkspire.zip";
  // rfind with position 0 tests only for a prefix: the message may go on after the theme's path.
  EXPECT_EQ(done.text.rfind(kSuccessStart + copied, 0), 0u) << done.text;
  ASSERT_TRUE(PathExists(copied));
  EXPECT_EQ(ReadFileBytes(copied), ReadFileBytes(theme)) << "the theme of the package, copied as it is";
  EXPECT_TRUE(PathExists(ideExe + ".log")) << "the IDE was started";
}

// While it lives, the display is said to have that many dots per inch (HKCU "Control
// Panel\Desktop" LogPixels, which Wine reads at each process's start).
class DisplayDpi {
 public:
  // Remembers the present value before writing the new one. Programs started earlier keep the DPI
  // they read, so the guard must exist before Start.
  explicit DisplayDpi(DWORD dpi) {
    DWORD size = sizeof(saved_);
    had_ = RegGetValueW(HKEY_CURRENT_USER, kDesktop, L"LogPixels", RRF_RT_REG_DWORD, nullptr, &saved_, &size) ==
           ERROR_SUCCESS;
    Set(dpi);
  }
  // Where no value was set, it is deleted again rather than left behind as an explicit 96.
  ~DisplayDpi() {
    if (had_) {
      Set(saved_);
    } else {
      RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktop, L"LogPixels");
    }
  }
  DisplayDpi(const DisplayDpi&) = delete;
  DisplayDpi& operator=(const DisplayDpi&) = delete;

 private:
  static constexpr wchar_t kDesktop[] = L"Control Panel\\Desktop";
  static void Set(DWORD dpi) {
    if (RegSetKeyValueW(HKEY_CURRENT_USER, kDesktop, L"LogPixels", REG_DWORD, &dpi, sizeof(dpi)) != ERROR_SUCCESS)
      throw std::runtime_error("cannot set LogPixels");
  }
  DWORD saved_ = 96;
  bool had_ = false;
};

// Package already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PackageToolbar : public Package, public ::testing::WithParamInterface<int> {};

// The user's own toolbar and other preferences stay as they were; after a separator come our
// seven buttons, with the pictures of the package at the display's size.
TEST_P(PackageToolbar, TheInstallationAddsTheGitButtonsToTheUsersToolbar) {
  const int dpi = GetParam();
  // Pictures grow with the display: 16 pixels at 96 DPI become 16 * 144 / 96 = 24 at 144.
  const int size = dpi == 144 ? 24 : 16;
  // The guard comes before CreateFolder; the other way round it would take the new folder for one
  // the user had and leave it in place.
  FolderRestored ideSettings(RoamingIdeFolder());
  CreateFolder(RoamingIdeFolder());
  // Copies left by an earlier installation go first, so that the .bak compared at the end can only
  // come from this run.
  for (const char* copy : {"Tools.prefs.bak", "Tools.prefs.avant-ferrovane", "PureBasic.prefs.bak",
                           "PureBasic.prefs.avant-ferrovane"})
    RemoveTree(JoinPath(RoamingIdeFolder(), copy));
  WriteFileBytes(RoamingIdeTools(),
                 IdeToolsFileBytes({IdeToolKeys("C:\\Outils\\Formater.exe", "%FILE", "Formater le source")}));
  // Kept for two uses: the file the installation starts from, and the content its backup must
  // have.
  const std::string before = UsersPreferences("ToolbarNew", UsersToolbar());
  WriteFileBytes(RoamingIdePreferences(), before);
  StandInIde ide;
  DisplayDpi display(static_cast<DWORD>(dpi));

  Start(IDYES);
  HWND assistant = session_->WaitForWindow({}, kAssistantTitle);
  ASSERT_NE(assistant, nullptr);
  SetText(Control(assistant, IdeExeField), ide.Exe());
  Click(Control(assistant, InstallButton));
  const RunResult& r = session_->WaitForExit();
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  // Here the whole message is compared, down to the line about the buttons, unlike the prefix test
  // of the plain installation.
  EXPECT_EQ(r.boxes[1].text, kSuccessStart + JoinPath(ide.Folder(), "Themes\\Larkspire.zip") +
                                 "\n- Outils importés dans : " + RoamingIdeTools() + kButtonsAdded);

  // Order counts: the user's entries, one separator, then our buttons, whose pictures are given by
  // package folder and size.
  const Toolbar expected = Join(UsersToolbar(), Join({kSeparatorEntry}, OurButtons(folder_, size)));
  EXPECT_EQ(ide.ToolbarLog(), ShownToolbar(expected));
  EXPECT_EQ(ide.PreferencesRead(), UsersPreferences("ToolbarNew", expected)) << "every other byte as it was";
  EXPECT_EQ(ReadFileBytes(RoamingIdePreferences() + ".bak"), before);
}

// The generator turns 96 into "96Dpi"; googletest accepts only letters, digits and underscores in
// such names.
INSTANTIATE_TEST_SUITE_P(Package, PackageToolbar, ::testing::Values(96, 144),
                         [](const auto& info) { return std::to_string(info.param) + "Dpi"; });

// Both windows carry the program's icon in their title bar. (Wine answers no WM_GETICON from
// another process; the large icon is checked on the X side by package_wine_test.sh.)
struct Window {
  // Becomes the end of the test's name, so it must be unique and free of blanks.
  const char* name;
  // Reply to the first-run question, which decides the window that opens: IDYES the assistant,
  // IDNO the main window.
  int answer;
  const char* title;
};
// googletest finds this by argument lookup, so it must stay in Window's namespace; without it a
// failure would print the raw bytes of the struct.
void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

class PackageWindows : public Package, public ::testing::WithParamInterface<Window> {};

TEST_P(PackageWindows, ShowTheProgramIcon) {
  Start(GetParam().answer);
  HWND window = session_->WaitForWindow({}, GetParam().title);
  ASSERT_NE(window, nullptr);
  const int size = GetSystemMetrics(SM_CXSMICON);
  HICON ours = LoadProgramIcon(exe_, FERROVANE_ICON, size);
  ASSERT_NE(ours, nullptr);
  CaptionIconMatch match;
  // Ends at the first match, or after 100 pauses of 20 ms, about two seconds plus the searches.
  // match keeps the last attempt, whose pixel counts go into the failure message.
  for (int i = 0; i < 100 && !match.found; ++i) {  // the title bar is painted after the window shows
    Sleep(20);
    match = FindCaptionIcon(window, ours, size);
  }
  EXPECT_TRUE(match.found) << match.differing << " of " << match.opaque << " opaque pixels differ";
  // The search tells icons apart: the system's default icon is nowhere in that title bar.
  EXPECT_FALSE(FindCaptionIcon(window, LoadIconW(nullptr, IDI_APPLICATION), size).found);
  // Only the icon loaded from the program file is ours to destroy; the system's default icon is
  // shared and is left alone.
  DestroyIcon(ours);

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(session_->WaitForExit().exitCode, 0u);
}

INSTANTIATE_TEST_SUITE_P(Package, PackageWindows,
                         ::testing::Values(Window{"Assistant", IDYES, kAssistantTitle},
                                           Window{"MainWindow", IDNO, kMainWindowTitle}),
                         [](const auto& info) { return std::string(info.param.name); });

// What Explorer's properties show, read with the same calls.
std::string VersionString(const std::vector<char>& info, const std::string& key) {
  void* value = nullptr;
  UINT length = 0;
  // The block's name is the language and code page in hexadecimal: 040C is French (France), 04B0
  // is 1200, Unicode. The translation test below expects the same pair.
  const std::wstring path = platform::ToWide("\\StringFileInfo\\040C04B0\\" + key);
  if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0) return "<none>";
  // For strings the length counts characters with the ending null, so "1.0.0" reports 6 and 5 are
  // kept. Length 0 has already returned, so the subtraction cannot wrap. The text is copied
  // because value points into info.
  return platform::ToUtf8(std::wstring_view(static_cast<const wchar_t*>(value), length - 1));
}

TEST_F(Package, TheProgramFileCarriesItsVersionInFrenchAndAllIconSizes) {
  const std::wstring exe = platform::ToWide(exe_);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, info.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // The high word is the major number and the low word the minor one: 0x00010000 reads as 1 and 0.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);  // 1.0
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00000000u);  // .0.0
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  struct Translation {
    WORD language, codePage;
  }* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                             &length));
  // The value is an array of pairs; exactly four bytes mean a single translation.
  ASSERT_EQ(length, sizeof(Translation));
  EXPECT_EQ(translation->language, 0x040C) << "French (France)";
  EXPECT_EQ(translation->codePage, 1200) << "Unicode";

  const std::map<std::string, std::string> expected{
      {"FileDescription", "Ferrovane — Git pour l’IDE PureBasic"},
      {"FileVersion", FERROVANE_VERSION_TEXT},
      {"ProductName", "Ferrovane"},
      {"ProductVersion", FERROVANE_VERSION_TEXT},
      {"LegalCopyright", "© 2026 les auteurs de Ferrovane, licence MIT"},
      {"OriginalFilename", "Ferrovane.exe"},
      {"InternalName", "Ferrovane"},
  };
  for (const auto& [key, value] : expected) EXPECT_EQ(VersionString(info, key), value) << key;
  // The strings above are compared with the macro, so this literal is what pins the actual version
  // number.
  EXPECT_EQ(std::string(FERROVANE_VERSION_TEXT), "1.0.0");

  // The icon group Explorer picks: the first one, with every size the system asks for.
  HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(FERROVANE_ICON), RT_GROUP_ICON);
  ASSERT_NE(group, nullptr);
  const auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
  // The group starts with a six-byte header whose last two bytes are the number of images, low
  // byte first.
  const int count = dir[4] | dir[5] << 8;
  std::vector<int> sizes;
  for (int i = 0; i < count; ++i) {
    // Entries in a resource take 14 bytes, not the 16 of an .ico file, as they end in a two-byte
    // icon id instead of a four-byte offset.
    const BYTE* entry = dir + 6 + 14 * i;  // width, height, colours, reserved, planes, bit count...
    // One byte cannot hold 256, so the format writes that width as 0.
    sizes.push_back(entry[0] == 0 ? 256 : entry[0]);
    EXPECT_EQ(entry[6] | entry[7] << 8, 32) << "32-bit colour with alpha, size " << sizes.back();
  }
  FreeLibrary(module);
  // The comparison covers order as well as content. sizes holds copies, so it stays usable after
  // FreeLibrary has unmapped dir.
  EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}

}  // namespace
}  // namespace ferrovane::wine
