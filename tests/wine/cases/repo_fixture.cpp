/*
 * Builds throwaway git repositories, a settings guard and a lone copy of the program for the tests
 * to work on. A repository is first built by running git in a master folder kept for the whole
 * run, then each fixture object copies that master into its own temporary folder, so a test can
 * change its copy without touching the next one's. Setup steps that fail throw, while cleanup in
 * the settings guard swallows its errors.
 */
#include "tests/wine/cases/repo_fixture.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/text_win.h"

namespace ferrovane::wine {

std::string MustGit(const std::string& workDir, const std::vector<std::string>& args) {
  const GitResult r = Git(workDir, args);
  if (r.exitCode != 0) {
    std::ostringstream os;
    os << "git failed in " << workDir << ": " << r;
    throw std::runtime_error(os.str());
  }
  return r.out;
}

namespace {

// The remote stays empty, since the first commit is never pushed. Its relative address is what
// lets the pair be copied: "../remote.git" resolves from whichever folder holds both.
void MakeRepo(const std::string& root, bool withRemote) {
  const std::string work = JoinPath(root, "work");
  CreateFolder(work);
  MustGit(work, {"init", "-q", "-b", "main"});
  WriteFileBytes(JoinPath(work, "readme.txt"), "hello\n");
  MustGit(work, {"add", "readme.txt"});
  MustGit(work, {"commit", "-q", "-m", "first"});
  if (withRemote) {
    MustGit(root, {"init", "-q", "--bare", "-b", "main", "remote.git"});
    MustGit(work, {"remote", "add", "origin", "../remote.git"});
  }
}

// The folder made by `make` for that name, made on first use; it goes at the driver's end.
const std::string& Pristine(const std::string& name, const std::function<void(const std::string&)>& make) {
  static std::map<std::string, std::unique_ptr<TempDir>> made;
  std::unique_ptr<TempDir>& dir = made[name];
  if (!dir) {
    // Stored only once `make` has returned: if it throws, the slot stays null and the next caller
    // builds afresh instead of copying a half-made folder.
    auto fresh = std::make_unique<TempDir>();
    make(fresh->Path());
    dir = std::move(fresh);
  }
  return dir->Path();
}

}  // namespace

RepoWithRemote::RepoWithRemote(bool withRemote)
    : work_(dir_ / "work"), remote_(withRemote ? dir_ / "remote.git" : std::string()) {
  CopyTree(Pristine(withRemote ? "with remote" : "alone",
                    [withRemote](const std::string& root) { MakeRepo(root, withRemote); }),
           dir_.Path());
}

RepoWithRemote::RepoWithRemote(const std::string& variant, void (*more)(const std::string& root))
    : work_(dir_ / "work"), remote_(dir_ / "remote.git") {
  // The variant name is the cache key, so the first `more` run for a name serves the whole run;
  // another function passed under the same name would not be called.
  CopyTree(Pristine("with remote, " + variant,
                    [more](const std::string& root) {
                      MakeRepo(root, true);
                      more(root);
                    }),
           dir_.Path());
}

void RepoWithRemote::Write(const std::string& name, const std::string& bytes) const {
  WriteFileBytes(JoinPath(work_, name), bytes);
}

std::vector<std::string> RepoWithRemote::RemoteLog(const std::string& branch) const {
  const GitResult r = Git(remote_, {"log", "--format=%s", branch});
  std::vector<std::string> subjects;
  // A branch without commits makes git log fail, so it reads as an empty list.
  if (r.exitCode != 0) return subjects;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) subjects.push_back(line);
  return subjects;
}

StoredSettings::StoredSettings(std::optional<std::string> bytes) {
  const std::string path = Path();
  CreateDirectoryW(platform::ToWide(JoinPath(DocumentsFolder(), "Ferrovane")).c_str(), nullptr);
  if (PathExists(path)) {
    saved_ = ReadFileBytes(path);
    // Windows refuses to delete a read-only file, so the attribute goes first; the destructor does
    // the same in case the test set it.
    SetFileAttributesW(platform::ToWide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveTree(path);
  }
  if (bytes) WriteFileBytes(path, *bytes);
}

StoredSettings::~StoredSettings() {
  const std::string path = Path();
  SetFileAttributesW(platform::ToWide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
  // An exception leaving a destructor would end the whole driver.
  try {
    RemoveTree(path);
    if (saved_) WriteFileBytes(path, *saved_);
  } catch (...) {
  }
}

std::string StoredSettings::Path() { return JoinPath(JoinPath(DocumentsFolder(), "Ferrovane"), "settings.prefs"); }

// Works on its own copies and folds only A to Z: "C:/Temp/A/" and "c:\temp\a" both become
// "c:\temp\a", while accented letters must match exactly.
bool SamePath(std::string a, std::string b) {
  for (std::string* s : {&a, &b}) {
    for (char& c : *s) {
      if (c == '/') c = '\\';
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    while (!s->empty() && s->back() == '\\') s->pop_back();
  }
  return a == b;
}

LoneProgram::LoneProgram() : exe_(dir_ / "Ferrovane.exe") {
  if (!CopyFileW(platform::ToWide(FerrovaneExe()).c_str(), platform::ToWide(exe_).c_str(), FALSE))
    throw std::runtime_error("cannot copy Ferrovane.exe to " + exe_);
}

}  // namespace ferrovane::wine
