// The IDE's own files (Tools.prefs, PureBasic.prefs): read as the user saved them, and
// replaced without ever losing the user's copy.
#pragma once

#include <string>

namespace ferrovane {

// A few dozen KiB for either file; a file far beyond is none of the IDE's.
inline constexpr unsigned long long kMaxIdeFileBytes = 4ull << 20;

// The file's text as UTF-8, read as its editor saved it. False when it cannot be read or is
// larger than kMaxIdeFileBytes.
bool ReadIdeFileText(const std::string& path, std::string& text);

enum class IdeFileWrite { Written, Unchanged, Failed };

// Gives the file these bytes. When it already holds them, nothing is written. Otherwise, when
// it exists, its bytes are first kept as "<file>.avant-ferrovane" if there is no such copy yet
// (never overwritten: the file as it was before the first change) and as "<file>.bak" (the
// file before the latest change). Each copy and the file itself is written to a temporary file
// and moved into place in one step. On Failed the file is as it was.
IdeFileWrite ReplaceIdeFile(const std::string& path, const std::string& bytes);

}  // namespace ferrovane
