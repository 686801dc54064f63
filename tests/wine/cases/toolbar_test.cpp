// Our git buttons in the IDE's toolbar, in this process on real files: PureBasic.prefs edited
// in its [ToolbarNew] group only, as the stand-in IDE then reads and shows it; every case where
// the toolbar is left as it was says why in the success box, the tools and the theme installed.
#include <windows.h>

#include <gtest/gtest.h>

#include "integration/installation.h"
#include "platform/handle_win.h"
#include "platform/text_win.h"
#include "tests/wine/cases/ide_fixture.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {
namespace {

// UTF-8 text in the ANSI code page.
std::string AnsiBytes(const std::string& utf8) {
  const std::wstring wide = platform::ToWide(utf8);
  std::string out(wide.size() * 2, '\0');
  out.resize(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), out.data(),
                                 static_cast<int>(out.size()), nullptr, nullptr));
  return out;
}

class ToolbarButtons : public KitInstallation {
 protected:
  // The roaming configuration: a tool of the user's, and PureBasic.prefs of these bytes or none.
  void Configure(const std::optional<std::string>& preferences) {
    configuration_.emplace(IdeToolsFileBytes({IdeToolKeys("C:\\Outils\\Formater.exe", "%FILE", "Formater le source")}));
    if (preferences) WriteFileBytes(RoamingIdePreferences(), *preferences);
  }

  // The installation succeeded, tools and theme in place, with this last line about the toolbar.
  void ExpectInstalledWith(const std::string& toolbarLine) {
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "Intégration importée !\n- Thème copié dans: " + themes_ +
                                  "Larkspire.zip\n- Outils importés dans : " + RoamingIdeTools() + toolbarLine)
        << boxes_[0];
    EXPECT_EQ(boxes_[0].icon, IconKind::Information) << boxes_[0];
    EXPECT_EQ(ReadFileBytes(themes_ + "Larkspire.zip"), "PK theme bytes");
    EXPECT_NE(ReadFileBytes(RoamingIdeTools()).find("MenuItemName = Git - Tirer\r\n"), std::string::npos);
  }
};

TEST_F(ToolbarButtons, EditedInTheToolbarGroupOnlyOrLeftAsItWasWithTheReason) {
  const Toolbar ours = OurButtons(kit_, 16);
  const Toolbar full(46, ToolbarEntry{"Menu:Run", "Menu:Run"});
  const std::string users = UsersPreferences("ToolbarNew", UsersToolbar());
  const std::string added = kButtonsAdded;
  const std::string unchanged = "\n- Barre d’outils non modifiée : ";
  enum class Hold { None, ReadOnly, Locked };
  const std::string oldGroup = UsersPreferences("Toolbar", UsersToolbar());
  std::string oldGroupRead = oldGroup + "[ToolbarNew]\r\n";
  for (const auto& [key, value] : ToolbarKeys(Join(UsersToolbar(), Join({kSeparatorEntry}, ours))))
    oldGroupRead += key + " = " + value + "\r\n";
  // A file without a mark is one the IDE reads in the ANSI code page: an ASCII one gets our
  // paths in that code page.
  const std::vector<PrefsGroup> ascii{{"Global", {{"Version", "612"}}}, {"ToolbarNew", ToolbarKeys(UsersToolbar())}};
  const std::vector<PrefsGroup> asciiAfter{
      ascii[0], {"ToolbarNew", ToolbarKeys(Join(UsersToolbar(), Join({kSeparatorEntry}, ours)))}};
  // One that holds UTF-8 is still read in that code page: it keeps its bytes, and our paths
  // ("kit à part") are written in that code page too, so that the IDE reads them as written.
  const auto utf8Groups = [&](const std::string& folder, const Toolbar& toolbar) {
    return std::vector<PrefsGroup>{{"Global", {{"Version", "612"}, {"SourceDirectory", folder}}},
                                   {"ToolbarNew", ToolbarKeys(toolbar)}};
  };
  const std::string utf8Folder = "C:\\Données\\";
  const std::string utf8AsAnsi = platform::ToUtf8(platform::MultiByteToWide(CP_ACP, utf8Folder));
  struct Row {
    const char* name;
    std::string before;
    Hold hold;
    std::string line;
    std::optional<std::string> read;  // PureBasic.prefs as the IDE then reads it (nothing: it cannot)
    bool backedUp;
    std::optional<Toolbar> shown;
  };
  const Row rows[] = {
      {"a toolbar of the user's", users, Hold::None, added,
       UsersPreferences("ToolbarNew", Join(UsersToolbar(), Join({kSeparatorEntry}, ours))), true,
       Join(UsersToolbar(), Join({kSeparatorEntry}, ours))},
      {"ASCII without a mark", IdePreferencesBytes(ascii).substr(3), Hold::None, added,
       AnsiBytes(IdePreferencesBytes(asciiAfter).substr(3)), true, Join(UsersToolbar(), Join({kSeparatorEntry}, ours))},
      {"UTF-8 without a mark", IdePreferencesBytes(utf8Groups(utf8Folder, UsersToolbar())).substr(3), Hold::None,
       added,
       AnsiBytes(IdePreferencesBytes(utf8Groups(utf8AsAnsi, Join(UsersToolbar(), Join({kSeparatorEntry}, ours))))
                     .substr(3)),
       true, Join(UsersToolbar(), Join({kSeparatorEntry}, ours))},
      {"only the old [Toolbar]", oldGroup, Hold::None, added, oldGroupRead, true,
       Join(UsersToolbar(), Join({kSeparatorEntry}, ours))},
      {"ours from another folder", UsersPreferences("ToolbarNew", Join(UsersToolbar(), Join({kSeparatorEntry}, OurButtons(dir_ / "ancien", 16)))),
       Hold::None, added, UsersPreferences("ToolbarNew", Join(UsersToolbar(), Join({kSeparatorEntry}, ours))), true,
       Join(UsersToolbar(), Join({kSeparatorEntry}, ours))},
      {"46 items", UsersPreferences("ToolbarNew", full), Hold::None,
       "\n- Barre d’outils pleine (50 éléments) : aucun bouton ajouté", UsersPreferences("ToolbarNew", full), false,
       full},
      {"read-only", users, Hold::ReadOnly, unchanged + "écriture impossible de " + RoamingIdePreferences(), users,
       false, UsersToolbar()},
      {"locked", users, Hold::Locked, unchanged + "lecture impossible de " + RoamingIdePreferences(), std::nullopt,
       false, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Configure(row.before);
    const std::string prefs = RoamingIdePreferences();
    const std::wstring wide = platform::ToWide(prefs);
    platform::FileHandle lock;
    if (row.hold == Hold::ReadOnly) {
      ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    if (row.hold == Hold::Locked) {
      lock.Reset(CreateFileW(wide.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
      ASSERT_TRUE(lock);
    }
    EXPECT_EQ(Install(), 1);
    lock.Reset();
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
    ExpectInstalledWith(row.line);
    EXPECT_EQ(ide_.PreferencesRead(), row.read);
    if (row.backedUp) {
      EXPECT_EQ(ReadFileBytes(prefs + ".bak"), row.before);
      EXPECT_EQ(ReadFileBytes(prefs + ".avant-ferrovane"), row.before);
    } else {
      EXPECT_FALSE(PathExists(prefs + ".bak"));
      EXPECT_FALSE(PathExists(prefs + ".avant-ferrovane"));
      if (row.hold != Hold::None) {
        EXPECT_EQ(ReadFileBytes(prefs), row.before) << "byte-identical";
      }
    }
    if (row.shown) {
      EXPECT_EQ(ide_.ToolbarLog(), ShownToolbar(*row.shown));
    }
  }
}

TEST_F(ToolbarButtons, AnIdeWithoutPreferencesGetsThemInTheFileItWritesWhenItEnds) {
  const ToolKeys global{{"Version", "612"}, {"CurrentTheme", "SilkTheme.zip"}};
  const std::string written = IdePreferencesBytes({{"Global", global}, {"ToolbarNew", ToolbarKeys(IdeDefaultToolbar())}});
  const Toolbar withOurs = Join(IdeDefaultToolbar(), Join({kSeparatorEntry}, OurButtons(kit_, 16)));
  const std::string withButtons = IdePreferencesBytes({{"Global", global}, {"ToolbarNew", ToolbarKeys(withOurs)}});
  // Never started; or a file without [Global] Version, which the IDE takes for none.
  for (const std::optional<std::string>& before :
       {std::optional<std::string>(), std::optional<std::string>("[ToolbarNew]\r\nItemCount = 0\r\n")}) {
    SCOPED_TRACE(before ? "no Version" : "no file");
    Configure(before);
    ASSERT_EQ(Install(), 1);
    ExpectInstalledWith(kButtonsAdded);
    EXPECT_EQ(ide_.PreferencesRead(), before);
    EXPECT_EQ(ide_.ToolbarLog(), ShownToolbar(IdeDefaultToolbar())) << "that start had its default toolbar";
    const std::string prefs = RoamingIdePreferences();
    EXPECT_EQ(ReadFileBytes(prefs), withButtons);
    EXPECT_EQ(ReadFileBytes(prefs + ".bak"), written);

    // Its next start shows them; installing again changes nothing.
    ChildOptions plainStart;
    plainStart.program = ide_.Exe();
    EXPECT_TRUE(Child(plainStart).Wait(std::chrono::seconds(60)));
    EXPECT_EQ(ide_.ToolbarLog(), ShownToolbar(withOurs));
    ASSERT_EQ(Install(), 1);
    ExpectInstalledWith(kButtonsAdded);
    EXPECT_EQ(ReadFileBytes(prefs), withButtons);
    EXPECT_EQ(ReadFileBytes(prefs + ".bak"), written);
  }
}

// A file without [Global] Version that the IDE did not rewrite (it crashed): still one it
// ignores, where buttons would never show.
TEST_F(ToolbarButtons, NoneInAFileTheIdeIgnoresAndDidNotRewrite) {
  const std::string noVersion = "[ToolbarNew]\r\nItemCount = 0\r\n";
  Configure(noVersion);
  SetEnvironmentVariableW(L"IDE_STANDIN_CRASHES", L"1");
  const int installed = Install();
  SetEnvironmentVariableW(L"IDE_STANDIN_CRASHES", nullptr);
  ASSERT_EQ(installed, 1);
  ExpectInstalledWith("\n- Barre d’outils non modifiée : " + RoamingIdePreferences() +
                      " sans « Version » dans [Global] : l’IDE ne le lit pas");
  EXPECT_EQ(ReadFileBytes(RoamingIdePreferences()), noVersion) << "left as it was";
  EXPECT_FALSE(PathExists(RoamingIdePreferences() + ".bak"));
}

TEST_F(ToolbarButtons, NoneWithoutTheirPictures) {
  Configure(UsersPreferences("ToolbarNew", UsersToolbar()));
  RemoveTree(JoinPath(kit_, "icones"));
  ASSERT_EQ(Install(), 1);
  ExpectInstalledWith("\n- Barre d’outils non modifiée : image introuvable : " + JoinPath(kit_, "icones") +
                      "\\ferrovane-16.png");
  EXPECT_EQ(ide_.PreferencesRead(), UsersPreferences("ToolbarNew", UsersToolbar()));
  EXPECT_FALSE(PathExists(RoamingIdePreferences() + ".bak"));
}

}  // namespace
}  // namespace ferrovane::wine
