// Whole-file reading and writing.
#pragma once

#include <string>

namespace ferrovane::platform {

// Reads the whole file. False when it cannot be opened or read, or holds more than maxBytes.
bool ReadWholeFile(const std::string& path, std::string& bytes, unsigned long long maxBytes);

// Replaces the file's content with the bytes in one step: they are written to a new file
// beside it, flushed, and moved over the old one. False when any step fails; the old file is
// then as it was.
bool ReplaceFileContent(const std::string& path, const std::string& bytes);

// What a path names; separators at its end are ignored, and the empty text is missing.
struct PathInfo {
  enum class Kind { Missing, Folder, File } kind = Kind::Missing;
  unsigned long long size = 0;  // bytes of a file
};
PathInfo GetPathInfo(const std::string& path);

// Copies the file over any file of that name. False when it fails, also when the destination
// is read-only.
bool CopyFileOver(const std::string& source, const std::string& destination);

// Deletes the file. False when it fails.
bool RemoveFile(const std::string& path);

// Text in the system's ANSI code page, as UTF-8.
std::string AnsiToUtf8(const std::string& bytes);

// A preference file's text as UTF-8: after its byte-order mark as it stands, else read in the
// ANSI code page. False as ReadWholeFile is.
bool ReadPreferenceText(const std::string& path, std::string& text, unsigned long long maxBytes);

// Replaces the file's content as ReplaceFileContent does, first copying the file that was
// there (if any) to `backup`, over any older copy. False when any step fails; the file is
// then as it was.
bool ReplaceFileKeepingBackup(const std::string& path, const std::string& bytes, const std::string& backup);

}  // namespace ferrovane::platform
