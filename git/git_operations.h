// The five git operations. Each reports its outcome itself in a message box and returns 1 on
// success, 0 on failure.
#pragma once

#include <string>

namespace ferrovane {

int GitInit(const std::string& folder);
// On success hands back git's porcelain lines, untrimmed, and shows nothing.
int GitStatus(const std::string& folder, std::string& statusText);
// "add -A", then the commit; with pushAfter the push follows the commit whatever its outcome,
// and its result is the push's.
int GitCommit(const std::string& folder, const std::string& message, int pushAfter, const std::string& remote,
              const std::string& branch);
int GitPush(const std::string& folder, const std::string& remote, const std::string& branch);
int GitPull(const std::string& folder, const std::string& remote, const std::string& branch);

}  // namespace ferrovane
