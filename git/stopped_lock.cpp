/*
 * Words the notice that names the lock left in place.
 */
#include "git/stopped_lock.h"

namespace ferrovane {

std::string LockKeptText(const std::string& path) {
  return "\n\nLe verrou « " + path + " » est resté : un autre programme git est en cours.";
}

}  // namespace ferrovane
