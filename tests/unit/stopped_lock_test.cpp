/*
 * Pins the message that names a git lock left in place and gives the reason.
 */
#include "git/stopped_lock.h"

#include <gtest/gtest.h>

namespace ferrovane {
namespace {

TEST(StoppedLock, TheTextNamesTheLockAndWhy) {
  EXPECT_EQ(LockKeptText("C:\\jeu\\.git\\index.lock"),
            "\n\nLe verrou « C:\\jeu\\.git\\index.lock » est resté : un autre programme git est en cours.");
}

}  // namespace
}  // namespace ferrovane
