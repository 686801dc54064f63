// What a stopped run says of the index's lock that it leaves where it is.
#pragma once

#include <string>

namespace ferrovane {

// "\n\nLe verrou « <path> » est resté : un autre programme git est en cours.", after a stop's
// text: the lock came during the run, but another git runs or holds it, so it may be that git's.
std::string LockKeptText(const std::string& path);

}  // namespace ferrovane
