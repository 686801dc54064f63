/*
 * Reads and replaces files within one size limit. A replacement compares the old bytes first, then
 * writes the copies before the file itself, so that the old content is already kept when the new
 * one goes in.
 */
#include "integration/ide_file_win.h"

#include "integration/installation.h"
#include "platform/files_win.h"
#include "platform/system_win.h"

namespace ferrovane {

bool ReadIdeFileText(const std::string& path, std::string& text) {
  return platform::ReadPreferenceText(path, text, kMaxIdeFileBytes);
}

IdeFileWrite ReplaceIdeFile(const std::string& path, const std::string& bytes) {
  const auto done = [](bool ok) { return ok ? IdeFileWrite::Written : IdeFileWrite::Failed; };
  if (platform::GetPathInfo(path).kind == platform::PathInfo::Kind::Missing)
    return done(platform::ReplaceFileContent(path, bytes));
  std::string old;
  // A file over the limit fails here, before any copy is made, so it is neither backed up nor
  // replaced.
  if (!platform::ReadWholeFile(path, old, kMaxIdeFileBytes)) return IdeFileWrite::Failed;
  if (old == bytes) return IdeFileWrite::Unchanged;
  // Checked before the copies, so that a file we may not replace leaves them alone too.
  if (!platform::MayReplaceFile(path)) return IdeFileWrite::Failed;
  const std::string first = path + kFirstBackupSuffix;
  if (!platform::IsFile(first) && !platform::ReplaceFileContent(first, old)) return IdeFileWrite::Failed;
  if (!platform::ReplaceFileContent(path + kLatestBackupSuffix, old)) return IdeFileWrite::Failed;
  return done(platform::ReplaceFileContent(path, bytes));
}

}  // namespace ferrovane
