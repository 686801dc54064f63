// Small file-system helpers for tests, on UTF-8 Windows paths. Failures throw.
#pragma once

#include <string>

namespace ferrovane::wine {

bool PathExists(const std::string& path);
bool IsDirectory(const std::string& path);
// Removes a file or a folder with everything in it (read-only files too, as git leaves its
// objects). A missing path is no error.
void RemoveTree(const std::string& path);
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
void CreateFolder(const std::string& path);
// Copies everything in a folder into `to`, made if missing; attributes (git's read-only
// objects) and times come along. A file already in `to` is an error.
void CopyTree(const std::string& from, const std::string& to);

// UTF-8 text as the bytes of UTF-16 with its byte-order mark, as Notepad saves "Unicode".
std::string Utf16WithMark(const std::string& utf8, bool bigEndian);

// A fresh, empty, uniquely named folder under TempFolder(), removed with its content at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // Path() joined with a relative name.
  std::string operator/(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace ferrovane::wine
