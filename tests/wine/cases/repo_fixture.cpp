#include "tests/wine/cases/repo_fixture.h"

#include <windows.h>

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

RepoWithRemote::RepoWithRemote(bool withRemote) : work_(dir_ / "work") {
  CreateFolder(work_);
  MustGit(work_, {"init", "-q", "-b", "main"});
  Write("readme.txt", "hello\n");
  MustGit(work_, {"add", "readme.txt"});
  MustGit(work_, {"commit", "-q", "-m", "first"});
  if (withRemote) {
    remote_ = dir_ / "remote.git";
    MustGit(dir_.Path(), {"init", "-q", "--bare", "-b", "main", "remote.git"});
    MustGit(work_, {"remote", "add", "origin", "../remote.git"});
  }
}

void RepoWithRemote::Write(const std::string& name, const std::string& bytes) const {
  WriteFileBytes(JoinPath(work_, name), bytes);
}

std::vector<std::string> RepoWithRemote::RemoteLog(const std::string& branch) const {
  const GitResult r = Git(remote_, {"log", "--format=%s", branch});
  std::vector<std::string> subjects;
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
    SetFileAttributesW(platform::ToWide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveTree(path);
  }
  if (bytes) WriteFileBytes(path, *bytes);
}

StoredSettings::~StoredSettings() {
  const std::string path = Path();
  SetFileAttributesW(platform::ToWide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
  try {
    RemoveTree(path);
    if (saved_) WriteFileBytes(path, *saved_);
  } catch (...) {
  }
}

std::string StoredSettings::Path() { return JoinPath(JoinPath(DocumentsFolder(), "Ferrovane"), "settings.prefs"); }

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
