// Whole-file reading and writing.
#pragma once

#include <string>

namespace ferrovane::platform {

// Reads the whole file. False when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Replaces the file's content with the bytes in one step: they are written to a new file
// beside it, flushed, and moved over the old one. False when any step fails; the old file is
// then as it was.
bool ReplaceFileContent(const std::string& path, const std::string& bytes);

// Text in the system's ANSI code page, as UTF-8.
std::string AnsiToUtf8(const std::string& bytes);

}  // namespace ferrovane::platform
