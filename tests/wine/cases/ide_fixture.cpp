#include "tests/wine/cases/ide_fixture.h"

#include <knownfolders.h>
#include <shlobj.h>

#include <sstream>
#include <stdexcept>

#include "integration/installation.h"
#include "platform/handle_win.h"
#include "platform/text_win.h"

namespace ferrovane::wine {
namespace {

constexpr wchar_t kShellFolders[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// getline yields no field after a final separator, so one is added by hand: "a\t\t" gives "a", ""
// and "", three fields. An empty line gives no field at all.
std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, separator);) fields.push_back(field);
  if (!line.empty() && line.back() == separator) fields.emplace_back();
  return fields;
}

std::vector<std::string> LogLines(const std::string& path) {
  std::vector<std::string> lines;
  if (!PathExists(path)) return lines;
  std::istringstream in(ReadFileBytes(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::string RoamingIdeFolder() {
  PWSTR path = nullptr;
  // KF_FLAG_DONT_VERIFY returns the path even when the folder does not exist, as can happen after
  // RoamingFolderMovedTo.
  const HRESULT hr = SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &path);
  std::string out = SUCCEEDED(hr) ? platform::ToUtf8(path) : std::string();
  // Needed after failure as well as success, and done before the throw below; freeing null does
  // nothing.
  CoTaskMemFree(path);
  if (out.empty()) throw std::runtime_error("no roaming application-data folder");
  return JoinPath(out, "PureBasic");
}

std::string RoamingIdeTools() { return JoinPath(RoamingIdeFolder(), "Tools.prefs"); }

// Without bytes the IDE folder does not exist at all afterwards; an empty string still makes the
// folder with an empty Tools.prefs.
StoredIdeConfiguration::StoredIdeConfiguration(std::optional<std::string> toolsBytes) {
  const std::string folder = RoamingIdeFolder();
  if (PathExists(folder)) {
    aside_ = folder + ".aside";
    // MoveFileW fails when the target exists, so an earlier folder of that name has to go first.
    RemoveTree(aside_);
    if (!MoveFileW(platform::ToWide(folder).c_str(), platform::ToWide(aside_).c_str()))
      throw std::runtime_error("cannot put " + folder + " aside");
  }
  if (toolsBytes) {
    CreateFolder(folder);
    WriteFileBytes(JoinPath(folder, "Tools.prefs"), *toolsBytes);
  }
}

// The folder is looked up again here, so the roaming folder must be the same one as at
// construction. The test's folder is removed before the move back, which could not land on an
// existing folder. An exception leaving a destructor would end the test program, hence the catch.
StoredIdeConfiguration::~StoredIdeConfiguration() {
  const std::string folder = RoamingIdeFolder();
  try {
    RemoveTree(folder);
    if (!aside_.empty()) MoveFileW(platform::ToWide(aside_).c_str(), platform::ToWide(folder).c_str());
  } catch (...) {
  }
}

// Remembers the present AppData value before replacing it. If there is none, saved_ stays empty
// and the destructor deletes the value instead of writing one.
RoamingFolderMovedTo::RoamingFolderMovedTo(const std::string& folder) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kShellFolders, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    throw std::runtime_error("cannot open User Shell Folders");
  std::wstring old(2048, L'\0');
  DWORD size = static_cast<DWORD>(old.size() * sizeof(wchar_t));
  if (RegQueryValueExW(key, L"AppData", nullptr, nullptr, reinterpret_cast<BYTE*>(old.data()), &size) ==
      ERROR_SUCCESS) {
    // The size comes back in bytes and usually counts the terminator: "C:\A" gives 10 bytes, 5
    // characters, and 4 once the loop below has dropped the null. Variables such as %USERPROFILE%
    // come back unexpanded, so they are restored as written.
    old.resize(size / sizeof(wchar_t));
    while (!old.empty() && old.back() == L'\0') old.pop_back();
    saved_ = old;
  }
  const std::wstring value = platform::ToWide(folder);
  const LONG set = RegSetValueExW(key, L"AppData", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  // Closed before the result is checked, so that the throw does not leak the key.
  RegCloseKey(key);
  if (set != ERROR_SUCCESS) throw std::runtime_error("cannot set AppData");
}

RoamingFolderMovedTo::~RoamingFolderMovedTo() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kShellFolders, 0, KEY_WRITE, &key) != ERROR_SUCCESS) return;
  if (saved_) {
    RegSetValueExW(key, L"AppData", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(saved_->c_str()),
                   static_cast<DWORD>((saved_->size() + 1) * sizeof(wchar_t)));
  } else {
    RegDeleteValueW(key, L"AppData");
  }
  RegCloseKey(key);
}

// exe_ is built from folder_ and folder_ from dir_, so the class must declare them in that order.
// The blank and the accent in the folder name make each path need correct quoting and UTF-8
// conversion.
StandInIde::StandInIde() : folder_(dir_ / "Pure Basic é"), exe_(JoinPath(folder_, "PureBasic.exe")) {
  CreateFolder(folder_);
  if (!CopyFileW(platform::ToWide(IdeStandInExe()).c_str(), platform::ToWide(exe_).c_str(), FALSE))
    throw std::runtime_error("cannot copy the stand-in IDE to " + exe_);
}

std::vector<IdeStart> StandInIde::Starts() const {
  std::vector<IdeStart> starts;
  for (const std::string& line : LogLines(exe_ + ".log")) {
    std::vector<std::string> f = Split(line, '\t');
    // Makes the four indexes below valid for a line with fewer fields; missing ones read as empty,
    // and fields past the fourth are dropped.
    f.resize(4);
    starts.push_back({f[0], f[1], f[2], f[3]});
  }
  return starts;
}

std::vector<std::vector<std::string>> StandInIde::ToolsLog() const {
  std::vector<std::vector<std::string>> lines;
  for (const std::string& line : LogLines(exe_ + ".tools.log")) lines.push_back(Split(line, '\t'));
  return lines;
}

std::vector<std::vector<std::string>> StandInIde::ToolbarLog() const {
  std::vector<std::vector<std::string>> lines;
  for (const std::string& line : LogLines(exe_ + ".toolbar.log")) lines.push_back(Split(line, '\t'));
  return lines;
}

std::optional<std::string> StandInIde::PreferencesRead() const {
  if (!PathExists(exe_ + ".prefs.log")) return std::nullopt;
  return ReadFileBytes(exe_ + ".prefs.log");
}

// With size 24 the fourth button's icon ends in "\git-push-24.png" and its action is "Tool:Git -
// Pousser". ShownToolbar reads the size back out of that file name.
Toolbar OurButtons(const std::string& folder, int size) {
  const std::pair<const char*, const char*> buttons[] = {{"ferrovane", "Ferrovane"},
                                                         {"git-commit", "Git - Valider tout"},
                                                         {"git-commit-push", "Git - Valider et pousser"},
                                                         {"git-push", "Git - Pousser"},
                                                         {"git-pull", "Git - Tirer"},
                                                         {"git-diff", "Git - Différences"},
                                                         {"git-history", "Git - Historique"}};
  Toolbar items;
  for (const auto& [picture, tool] : buttons)
    items.push_back({"External:" + JoinPath(folder, "icones") + "\\" + picture + "-" + std::to_string(size) + ".png",
                     std::string("Tool:") + tool});
  return items;
}

// Keys count from 1 while the vector counts from 0: items[0] becomes Icon_1 and Action_1. An empty
// toolbar still gets ItemCount = 0.
ToolKeys ToolbarKeys(const Toolbar& items) {
  ToolKeys keys{{"ItemCount", std::to_string(items.size())}};
  for (size_t k = 1; k <= items.size(); ++k) {
    keys.emplace_back("Icon_" + std::to_string(k), items[k - 1].icon);
    keys.emplace_back("Action_" + std::to_string(k), items[k - 1].action);
  }
  return keys;
}

std::string IdePreferencesBytes(const std::vector<PrefsGroup>& groups) {
  std::string bytes = "\xEF\xBB\xBF";
  for (const auto& [name, keys] : groups) {
    bytes += "[" + name + "]\r\n";
    for (const auto& [key, value] : keys) bytes += key + " = " + value + "\r\n";
    bytes += "\r\n";
  }
  return bytes;
}

// A toolbar of the user's: the last item runs a tool of theirs.
Toolbar UsersToolbar() {
  return {{"Menu:New", "Menu:New"}, {"Menu:Save", "Menu:Save"}, kSeparatorEntry,
          {"Menu:Compile", "Menu:Compile"}, {"Menu:Run", "Tool:Formater le source"}};
}

Toolbar Join(Toolbar a, const Toolbar& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The user's preferences, in the IDE's form, around a toolbar group.
std::string UsersPreferences(const std::string& toolbarGroup, const Toolbar& items) {
  // Groups stand on both sides of the toolbar's, so an edit that spills out of its group shows in
  // the bytes.
  return IdePreferencesBytes({{"Global", {{"Version", "612"}, {"CurrentTheme", "SilkTheme.zip"}}},
                              {toolbarGroup, ToolbarKeys(items)},
                              {"Editor", {{"FontSize", "10"}, {"FontName", "Consolas é"}}}});
}

Toolbar IdeDefaultToolbar() {
  Toolbar items;
  for (const char* name : {"New", "Open", "Save", "", "Close", "", "Cut", "Copy", "Paste", "", "Undo", "Redo", "",
                           "Compile", "CompilerOptions", "", "Debugger", "Stop", "Run", "Step", "StepOver", "StepOut",
                           "Kill"}) {
    const std::string menu = std::string("Menu:") + name;
    // An empty name in the list above stands for a separator.
    items.push_back(*name ? ToolbarEntry{menu, menu} : kSeparatorEntry);
  }
  return items;
}

// What the stand-in shows for these items: the picture (loaded with its size, or from the
// theme) and the tip.
std::vector<std::vector<std::string>> ShownToolbar(const Toolbar& items) {
  std::vector<std::vector<std::string>> lines;
  for (const ToolbarEntry& item : items) {
    std::string picture, tip;
    if (item.icon.rfind("External:", 0) == 0) {
      const size_t dash = item.icon.rfind('-');
      // The last dash is the one before the size, even in "git-push-24.png". From there 7
      // characters remain, "-24.png"; taking off 5, the dash and ".png", leaves the 2 of "24".
      const std::string size = item.icon.substr(dash + 1, item.icon.size() - dash - 5);
      picture = "loaded " + size + "x" + size;
    } else if (item.icon.rfind("Menu:", 0) == 0) {
      picture = "theme";
    }
    // A tool's tip loses its 5-character prefix, while a menu entry's tip keeps "Menu:".
    if (item.action.rfind("Tool:", 0) == 0) tip = item.action.substr(5);
    if (item.action.rfind("Menu:", 0) == 0) tip = item.action;
    lines.push_back({item.icon, picture, tip});
  }
  return lines;
}

std::string RoamingIdePreferences() { return JoinPath(RoamingIdeFolder(), "PureBasic.prefs"); }

namespace {

ChildOptions StayingIde(const StandInIde& ide) {
  ChildOptions options;
  options.program = ide.Exe();
  options.tail = " /STAY";
  return options;
}

}  // namespace

RunningIde::RunningIde(const StandInIde& ide) : child_(StayingIde(ide)) {
  for (int i = 0; i < 1000; ++i) {
    platform::Handle mutex(OpenMutexW(SYNCHRONIZE, FALSE, L"PureBasic_Running"));
    if (mutex) return;
    Sleep(10);
  }
  throw std::runtime_error("the stand-in IDE holds no PureBasic_Running");
}

ToolKeys IdeToolKeys(const std::string& command, const std::string& arguments, const std::string& name) {
  return {{"Command", command},   {"Arguments", arguments},  {"WorkingDir", ""},     {"MenuItemName", name},
          {"Shortcut", "0"},      {"ConfigLine", ""},        {"Trigger", "0"},       {"Flags", "0"},
          {"ReloadSource", "0"},  {"HideEditor", "0"},       {"HideFromMenu", "0"},  {"SourceSpecific", "0"},
          {"Deactivate", "0"}};
}

// Tools count from 0, unlike toolbar items: two tools give ToolCount = 2 with the groups Tool_0
// and Tool_1.
std::string IdeToolsFileBytes(const std::vector<ToolKeys>& tools) {
  std::string bytes = "\xEF\xBB\xBF; PureBasic IDE ToolsMenu Configuration\r\n;\r\n[ToolsInfo]\r\nToolCount = " +
                      std::to_string(tools.size()) + "\r\n";
  for (size_t i = 0; i < tools.size(); ++i) {
    bytes += ";\r\n;\r\n[Tool_" + std::to_string(i) + "]\r\n";
    for (const auto& [key, value] : tools[i]) bytes += key + " = " + value + "\r\n";
  }
  return bytes;
}

namespace {

void AddFilesIn(const std::string& folder, FileBytes& files) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(platform::ToWide(JoinPath(folder, "*")).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = platform::ToUtf8(data.cFileName);
    // Following these two entries would recurse without end. In a do-while, continue still
    // evaluates the condition, so the search moves on.
    if (name == "." || name == "..") continue;
    const std::string path = JoinPath(folder, name);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      AddFilesIn(path, files);
    } else if (name.size() < 4 || name.compare(name.size() - 4, 4, ".log") != 0) {
      files[path] = ReadFileBytes(path);
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

}  // namespace

// Keyed by full path, so two snapshots taken before and after an action can be compared directly.
// A folder that does not exist adds nothing.
FileBytes FilesIn(const std::vector<std::string>& folders) {
  FileBytes files;
  for (const std::string& folder : folders) AddFilesIn(folder, files);
  return files;
}

void KitInstallation::SetUp() {
  CreateFolder(kit_);
  ASSERT_TRUE(CopyFileW(platform::ToWide(BuiltToolsFile()).c_str(), platform::ToWide(tools_).c_str(), FALSE));
  WriteFileBytes(theme_, "PK theme bytes");
  CopyBuiltPictures(kit_);
}

// The installer runs inside the test process, so the watcher is given this process's own id. It
// must exist before the call, because a message box blocks until answered, and it is stopped
// before its records are read. Each call replaces boxes_.
int KitInstallation::Install() {
  BoxWatcher watcher(GetCurrentProcessId(), DefaultAnswer);
  const int result = InstallIntegration(ide_.Exe(), tools_, theme_);
  watcher.Stop();
  boxes_ = watcher.Boxes();
  return result;
}

void CopyBuiltPictures(const std::string& folder) { CopyTree(BuiltPicturesFolder(), JoinPath(folder, "icones")); }

LaunchOptions AssistantStart(const std::string& program) {
  LaunchOptions options;
  options.program = program;
  options.workDir = program.substr(0, program.find_last_of("\\/"));
  options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
  // Only the exact first-run question is answered with yes; other boxes get the default answer.
  options.answer = [](const MessageBoxRecord& box) {
    return box.text == kFirstRunQuestion ? IDYES : DefaultAnswer(box);
  };
  return options;
}

}  // namespace ferrovane::wine
