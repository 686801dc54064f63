// Real repositories for the Wine suites: a working repository with one commit, optionally a
// bare remote beside it, and the stored settings file put aside for the test.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {

// Runs git and fails the test (throws) when it does not succeed.
std::string MustGit(const std::string& workDir, const std::vector<std::string>& args);

// <temp>\work: a repository on branch main with one committed file "readme.txt";
// <temp>\remote.git: a bare repository, the work repository's remote "origin" as "../remote.git"
// (a relative path, which git on either side of the bridge understands).
// Each is made once per run of the driver and copied for every test: a copy costs far less than
// the five git runs behind it under Wine.
class RepoWithRemote {
 public:
  explicit RepoWithRemote(bool withRemote = true);
  // The same with more set up, by `more` on the folder that holds work and remote.git, once per
  // run for each `variant`; a variant always has the remote.
  RepoWithRemote(const std::string& variant, void (*more)(const std::string& root));
  const std::string& Work() const { return work_; }
  const std::string& Remote() const { return remote_; }
  std::string Root() const { return dir_.Path(); }
  std::string operator/(const std::string& name) const { return JoinPath(work_, name); }
  // A new file in the working tree.
  void Write(const std::string& name, const std::string& bytes) const;
  // Subjects of the remote's branch, newest first.
  std::vector<std::string> RemoteLog(const std::string& branch = "main") const;

 private:
  TempDir dir_;
  std::string work_;
  std::string remote_;
};

// The settings file in Documents\Ferrovane\: put aside while the guard lives, and given the
// bytes passed (none: no file), then put back.
class StoredSettings {
 public:
  explicit StoredSettings(std::optional<std::string> bytes = std::nullopt);
  ~StoredSettings();
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;
  static std::string Path();

 private:
  std::optional<std::string> saved_;
};

// Windows paths compared as Windows compares them: case and slash direction do not matter,
// nor a trailing separator.
bool SamePath(std::string a, std::string b);

// A copy of Ferrovane.exe alone in a fresh folder outside any repository.
class LoneProgram {
 public:
  LoneProgram();
  const std::string& Exe() const { return exe_; }
  const std::string& Folder() const { return dir_.Path(); }

 private:
  TempDir dir_;
  std::string exe_;
};

}  // namespace ferrovane::wine
