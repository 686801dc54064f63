// The check made before every commit, and by anyone who needs to know (the conflicts' window):
// which unmerged files still hold the markers of a conflict.
#pragma once

#include <string>
#include <vector>

#include "git/git_runner.h"

namespace ferrovane {

// The one git run of the check: the unmerged entries, read from the index alone (no lock).
GitCommand UnmergedCommand();

// Of the files the finished run names, those that still hold a marker, read from the disk in
// the run's folder; each as git named it. Empty when the run failed.
std::vector<std::string> UnresolvedConflictFiles(const GitCall& finished);

// True when the file on the disk still holds a conflict's markers (a file that is gone holds none).
bool FileHoldsConflictMarkers(const std::string& path);

}  // namespace ferrovane
