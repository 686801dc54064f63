// Where Ferrovane finds git: the usual folder, Git for Windows' records in the registry, the
// per-user folder under %LOCALAPPDATA%, and never a git.exe of the repository, the current
// folder or PATH. The git bridge, with its bridge.conf, is moved to each place in turn.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/text_win.h"
#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/driver.h"
#include "tests/wine/driver/win_error.h"

namespace ferrovane::wine {
namespace {

using Args = std::vector<std::string>;

// GitMovedTo takes git.exe and bridge.conf from this folder and puts them back, so it is where the
// bridge must stand before and after a test.
constexpr char kUsualCmd[] = "C:\\Program Files\\Git\\cmd";
constexpr char kRecordKey[] = "SOFTWARE\\GitForWindows";

// MOVEFILE_COPY_ALLOWED lets the move succeed between volumes, as a copy and a delete. A file
// already at the target makes it throw, for replacing is not asked for.
void MoveOne(const std::string& from, const std::string& to) {
  if (!MoveFileExW(platform::ToWide(from).c_str(), platform::ToWide(to).c_str(), MOVEFILE_COPY_ALLOWED))
    ThrowLastError("moving " + from + " to " + to);
}

// While it lives, the bridge (git.exe and bridge.conf) stands in <root>\cmd instead of the usual
// folder.
class GitMovedTo {
 public:
  // Creates the root and its cmd folder, one level at a time, so the parent of the root must
  // already exist. With both files gone from the usual folder, the program has to find git some
  // other way.
  explicit GitMovedTo(std::string root) : cmd_(JoinPath(root, "cmd")) {
    CreateFolder(root);
    CreateFolder(cmd_);
    for (const char* file : {"git.exe", "bridge.conf"}) MoveOne(JoinPath(kUsualCmd, file), JoinPath(cmd_, file));
  }
  // Moves both files back over whatever stands in the usual folder, and ignores failures because a
  // destructor must not throw. The call log is removed from the moved folder as well.
  ~GitMovedTo() {
    for (const char* file : {"git.exe", "bridge.conf"}) {
      MoveFileExW(platform::ToWide(JoinPath(cmd_, file)).c_str(), platform::ToWide(JoinPath(kUsualCmd, file)).c_str(),
                  MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING);
    }
    RemoveTree(JoinPath(cmd_, "calls.log"));
  }
  GitMovedTo(const GitMovedTo&) = delete;
  GitMovedTo& operator=(const GitMovedTo&) = delete;
  std::string Exe() const { return JoinPath(cmd_, "git.exe"); }
  // The calls the moved bridge logged beside itself.
  bool Ran() const { return PathExists(JoinPath(cmd_, "calls.log")); }

 private:
  std::string cmd_;
};

// The two Machine values name the same key of HKEY_LOCAL_MACHINE and differ in the WOW64 flag
// alone; User names HKEY_CURRENT_USER.
enum class View { Machine64, Machine32, User };

// While it lives, Git for Windows' InstallPath is recorded in that part of the registry.
class InstallRecord {
 public:
  InstallRecord(View view, const std::string& folder) : view_(view) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(Root(), platform::ToWide(kRecordKey).c_str(), 0, nullptr, 0, KEY_SET_VALUE | Wow(), nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
      throw std::runtime_error("cannot create the GitForWindows key");
    const std::wstring value = platform::ToWide(folder);
    // The size of a REG_SZ value is in bytes and counts the closing null: a folder of 6 characters
    // gives (6 + 1) * 2 = 14.
    const LSTATUS set = RegSetValueExW(key, L"InstallPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    // The key is closed before the result is looked at, so that the throw below leaves no handle
    // open.
    RegCloseKey(key);
    if (set != ERROR_SUCCESS) throw std::runtime_error("cannot record InstallPath: " + std::to_string(set));
  }
  // Deletes the whole key, not just InstallPath, with the root and the view flag it was created
  // with; another view flag would look at another key.
  ~InstallRecord() { RegDeleteKeyExW(Root(), platform::ToWide(kRecordKey).c_str(), Wow(), 0); }
  InstallRecord(const InstallRecord&) = delete;
  InstallRecord& operator=(const InstallRecord&) = delete;

 private:
  HKEY Root() const { return view_ == View::User ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }
  REGSAM Wow() const {
    return view_ == View::Machine64 ? KEY_WOW64_64KEY : view_ == View::Machine32 ? KEY_WOW64_32KEY : 0;
  }
  View view_;
};

// Runs the program to its end with the caller's environment changes, to which the removal of
// PB_TOOL_Project is added, so that a value in the tester's own environment plays no part.
RunResult Ferrovane(const Args& args, const std::string& workDir, std::vector<EnvChange> env = {}) {
  LaunchOptions options;
  options.tail = FerrovaneTail(args);
  options.workDir = workDir;
  options.env = std::move(env);
  options.env.push_back(EnvChange::Unset("PB_TOOL_Project"));
  return RunFerrovane(options);
}

std::string Missing(const std::string& path) {
  return "Git n'est pas détecté à l'emplacement prévu : " + path + "\n\nInstallez Git for Windows, puis relancez Ferrovane.";
}
std::string LaunchFailure(const std::string& path) { return "Échec: \nImpossible de lancer '" + path + "'."; }

// In each round the folder, the moved git and the record are declared in that order. They go in
// reverse: the record first, then git back to its usual folder, and the temporary folder last,
// once nothing in it is needed.
TEST(GitLocation, FoundThroughGitForWindowsRecordsOrThePerUserFolder) {
  RepoWithRemote repo(false);
  repo.Write("été.txt", "x");
  const struct {
    const char* what;
    std::optional<View> record;
    bool underLocalAppData;
  } cases[] = {
      {"HKLM, 64-bit view", View::Machine64, false},
      {"HKLM, 32-bit view", View::Machine32, false},
      {"HKCU, a per-user install", View::User, false},
      {"%LOCALAPPDATA%\\Programs\\Git, no record", std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir place;
    const std::string root = c.underLocalAppData ? place / "Local\\Programs\\Git" : place / "Outils\\Git";
    // GitMovedTo makes the root and cmd but not what is above them, so Local or Outils, and
    // Local\Programs where needed, are made here first.
    CreateFolder(place / (c.underLocalAppData ? "Local" : "Outils"));
    if (c.underLocalAppData) CreateFolder(place / "Local\\Programs");
    GitMovedTo moved(root);
    std::optional<InstallRecord> record;
    if (c.record) record.emplace(*c.record, root);
    // Set for the registry cases too. There no Local folder was made, so a git found can only have
    // come from the record.
    const std::vector<EnvChange> env{EnvChange::Set("LOCALAPPDATA", place / "Local")};

    RunResult r = Ferrovane({"--status", "--repo", repo.Work()}, repo.Work(), env);
    EXPECT_TRUE(r.boxes.empty()) << r;
    EXPECT_EQ(r.out, "?? été.txt\n\r\n") << r;
    // The log lies beside the moved git.exe, which shows that this copy ran and not some other
    // git.
    EXPECT_TRUE(moved.Ran());

    // A folder that is not there is told as such, whichever git was found: git is not at fault.
    r = Ferrovane({"--push", "--repo", place / "absent"}, repo.Work(), env);
    ASSERT_EQ(r.boxes.size(), 1u) << r;
    EXPECT_EQ(r.boxes[0].text, "Échec: \nLe dossier « " + place / "absent" + " » n’existe pas.") << r;
    EXPECT_EQ(r.boxes[0].text.find("Impossible de lancer"), std::string::npos) << r;
  }
}

// The record points to a folder that is not created, while git stands in its usual place. A
// program that followed the record first would not find git there.
TEST(GitLocation, TheUsualFolderComesFirst) {
  RepoWithRemote repo(false);
  TempDir place;
  InstallRecord record(View::User, place / "ailleurs");  // names no git: never looked at first
  ClearGitCalls();
  const RunResult r = Ferrovane({"--status", "--repo", repo.Work()}, repo.Work());
  EXPECT_TRUE(r.boxes.empty()) << r;
  EXPECT_EQ(ReadGitCalls().size(), 2u) << "the usual one ran: version, status";
}

// A copy of the bridge with its configuration is put in three tempting places. Were one of them
// run, it would leave a calls.log beside itself.
TEST(GitLocation, AGitExeInTheRepositoryTheCurrentFolderOrPathNeverRuns) {
  RepoWithRemote repo(false);
  TempDir current, onPath;
  const std::string bridge = GitExe();
  const std::string conf = JoinPath(kUsualCmd, "bridge.conf");
  for (const std::string& folder : {repo.Work(), current.Path(), onPath.Path()}) {
    CopyFileW(platform::ToWide(bridge).c_str(), platform::ToWide(JoinPath(folder, "git.exe")).c_str(), FALSE);
    CopyFileW(platform::ToWide(conf).c_str(), platform::ToWide(JoinPath(folder, "bridge.conf")).c_str(), FALSE);
  }
  // Declared after the copies, which read the usual folder; from here on the program must report
  // git missing there.
  NoGit noGit;
  // The three copies are in reach at once: one in the repository, one in the current folder, and
  // one in the first folder of PATH, ahead of the system folders.
  const RunResult r = Ferrovane({"--status", "--repo", repo.Work()}, current.Path(),
                                {EnvChange::Set("PATH", onPath.Path() + ";C:\\windows\\system32;C:\\windows")});
  // Two boxes are expected in this order: git is missing from its usual place, then the status run
  // that could not be started. Both name the usual path.
  ASSERT_EQ(r.boxes.size(), 2u) << r;
  EXPECT_EQ(r.boxes[0].text, Missing("C:\\Program Files\\Git\\cmd\\git.exe")) << "the usual path, unchanged";
  EXPECT_EQ(r.boxes[1].text, LaunchFailure("C:\\Program Files\\Git\\cmd\\git.exe"));
  for (const std::string& folder : {repo.Work(), current.Path(), onPath.Path()}) {
    EXPECT_FALSE(PathExists(JoinPath(folder, "calls.log"))) << folder << "'s git.exe ran";
  }
}

}  // namespace
}  // namespace ferrovane::wine
