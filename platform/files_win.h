// Whole-file reading and writing.
#pragma once

#include <optional>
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

// A new file of ours in the user's temporary folder, holding the bytes: its path, or nothing
// when it could not be written (none is left then).
std::optional<std::string> WriteTemporaryFile(const std::string& bytes);

// Text in the system's ANSI code page, as UTF-8, and back: nothing for a text that code page
// cannot hold exactly.
std::string AnsiToUtf8(const std::string& bytes);
std::optional<std::string> Utf8ToAnsi(const std::string& text);

// A preference file's text as UTF-8, read as the user's editor saved it (DecodeTextBytes).
// False as ReadWholeFile is.
bool ReadPreferenceText(const std::string& path, std::string& text, unsigned long long maxBytes);

// False when an existing file is read-only or open elsewhere without sharing writes: it must
// then stay as it is, and so must the copies kept of it.
bool MayReplaceFile(const std::string& path);

// True when the file is a program Windows can start (32 or 64 bits), not a document or a
// library.
bool IsWindowsProgram(const std::string& path);

// The absolute form of the path as the system completes it (the current folder for the empty
// text); the path itself when the system cannot.
std::string FullPath(const std::string& path);

// True when both paths name one existing file, however each is spelled.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace ferrovane::platform
