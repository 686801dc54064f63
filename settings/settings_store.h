// The two stored defaults: the remote and the branch, in the settings file.
#pragma once

#include <string>

namespace ferrovane {

struct StoredDefaults {
  std::string remote;
  std::string branch;
};

// Reads the defaults; "origin" and "main" stand for what is missing. 1 when the file could be
// read, 0 when not (also for a file over 1 MiB).
int LoadSettings(const std::string& path, StoredDefaults& defaults);

// Writes the file anew with the two values. 1 when it was written, 0 when not (the old file
// is then unchanged).
int SaveSettings(const std::string& path, const std::string& remote, const std::string& branch);

}  // namespace ferrovane
