// The IDE's side of the installation suites: its roaming configuration put aside for a test,
// the stand-in IDE in a folder of its own and what it logged, and tools files in the IDE's
// own form.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/wine/driver/driver.h"
#include "tests/wine/cases/program_texts.h"

namespace ferrovane::wine {

// <roaming application data>\PureBasic\ and the Tools.prefs in it.
std::string RoamingIdeFolder();
std::string RoamingIdeTools();

// The roaming PureBasic\ folder put aside while the guard lives, with a Tools.prefs of the
// given bytes in a fresh one (none: no folder at all); at the end it is put back as found.
class StoredIdeConfiguration {
 public:
  explicit StoredIdeConfiguration(std::optional<std::string> toolsBytes = std::nullopt);
  ~StoredIdeConfiguration();
  StoredIdeConfiguration(const StoredIdeConfiguration&) = delete;
  StoredIdeConfiguration& operator=(const StoredIdeConfiguration&) = delete;

 private:
  std::string aside_;
};

// While it lives, the user's roaming application-data folder is said to be the given one
// (HKCU "User Shell Folders" AppData), for this process and the programs it starts.
class RoamingFolderMovedTo {
 public:
  explicit RoamingFolderMovedTo(const std::string& folder);
  ~RoamingFolderMovedTo();
  RoamingFolderMovedTo(const RoamingFolderMovedTo&) = delete;
  RoamingFolderMovedTo& operator=(const RoamingFolderMovedTo&) = delete;

 private:
  std::optional<std::wstring> saved_;
};

struct IdeStart {
  std::string commandLine;
  std::string show;  // "hidden" or "shown"
  std::string folder;
  std::string gitTerminalPrompt;  // as the IDE inherited it, "<unset>" when not set
};

// The stand-in IDE as <temp>\Pure Basic é\PureBasic.exe; its logs are read as they stand.
class StandInIde {
 public:
  StandInIde();
  const std::string& Exe() const { return exe_; }
  const std::string& Folder() const { return folder_; }  // without a trailing backslash
  std::vector<IdeStart> Starts() const;
  // The lines of its tools log, each split at TAB.
  std::vector<std::vector<std::string>> ToolsLog() const;
  // The toolbar its latest start showed, one line per item split at TAB: icon, picture, tip.
  std::vector<std::vector<std::string>> ToolbarLog() const;
  // The bytes of PureBasic.prefs as its latest start read them; nothing when there was none.
  std::optional<std::string> PreferencesRead() const;

 private:
  TempDir dir_;
  std::string folder_;
  std::string exe_;
};

// While it lives, an IDE runs: the stand-in started by the user, holding "PureBasic_Running".
class RunningIde {
 public:
  explicit RunningIde(const StandInIde& ide);

 private:
  Child child_;
};

using ToolKeys = std::vector<std::pair<std::string, std::string>>;
// The 13 keys the IDE writes for a tool, with these values for Command, Arguments and the
// menu name.
ToolKeys IdeToolKeys(const std::string& command, const std::string& arguments, const std::string& name);
// A tools file as the IDE writes it.
std::string IdeToolsFileBytes(const std::vector<ToolKeys>& tools);

// The bytes of every file under the folders (recursively), by full path; the stand-in IDE's
// logs (*.log) are left out: Starts() and ToolsLog() read them.
using FileBytes = std::map<std::string, std::string>;
FileBytes FilesIn(const std::vector<std::string>& folders);

// The built toolbar pictures copied into <folder>\icones\, as the package has them beside its
// tools file.
void CopyBuiltPictures(const std::string& folder);

// A toolbar item as PureBasic.prefs holds it (Icon_k, Action_k).
struct ToolbarEntry {
  std::string icon, action;
};
using Toolbar = std::vector<ToolbarEntry>;
inline const ToolbarEntry kSeparatorEntry{"Separator", ""};
// Our seven buttons with their pictures of that size in <folder>\icones\.
Toolbar OurButtons(const std::string& folder, int size);
// A group's keys, in order.
using PrefsGroup = std::pair<std::string, ToolKeys>;
// ItemCount, then Icon_k and Action_k for each item.
ToolKeys ToolbarKeys(const Toolbar& items);
// A PureBasic.prefs in the form the IDE writes it (and the stand-in when it ends): the UTF-8
// mark, each group's header and "Key = Value" lines, an empty line after each group, CR LF.
std::string IdePreferencesBytes(const std::vector<PrefsGroup>& groups);
// A toolbar of the user's, whose last item runs their tool "Formater le source".
Toolbar UsersToolbar();
Toolbar Join(Toolbar a, const Toolbar& b);
// The user's preferences in the IDE's form: [Global], then that toolbar group, then [Editor].
std::string UsersPreferences(const std::string& toolbarGroup, const Toolbar& items);
// The IDE's toolbar when its preferences have none.
Toolbar IdeDefaultToolbar();
// What the stand-in IDE shows for these items (its toolbar log): icon, picture ("loaded <n>x<n>"
// for ours, "theme" for a menu's), tip.
std::vector<std::vector<std::string>> ShownToolbar(const Toolbar& items);

// "<roaming application data>\PureBasic\PureBasic.prefs".
std::string RoamingIdePreferences();

// The success box's line for our seven buttons added to the toolbar.
inline constexpr char kButtonsAdded[] = "\n- Boutons ajoutés à la barre d’outils : 7";

// The installation run in this process, its boxes answered with OK: a kit in a folder of its
// own (the built tools file, a theme, the built pictures), the stand-in IDE in another, and the
// roaming configuration the test gives it.
class KitInstallation : public ::testing::Test {
 protected:
  void SetUp() override;
  int Install();  // on the kit's three files; the boxes shown are kept in boxes_

  TempDir dir_;
  const std::string kit_ = dir_ / "kit à part";
  const std::string tools_ = JoinPath(kit_, "Fenwold.prefs");
  const std::string theme_ = JoinPath(kit_, "Larkspire.zip");
  StandInIde ide_;
  const std::string themes_ = JoinPath(ide_.Folder(), "Themes") + "\\";
  std::optional<StoredIdeConfiguration> configuration_;
  std::vector<MessageBoxRecord> boxes_;
};

// A start of the program without any parameter, in its own folder, that answers Yes to the
// first-run question (and as DefaultAnswer does to every other box): the assistant opens.
LaunchOptions AssistantStart(const std::string& program);

}  // namespace ferrovane::wine
