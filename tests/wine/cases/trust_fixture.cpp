/*
 * Swaps git's global safe.directory entries on construction and leaves "*" alone on destruction,
 * so lifetimes must not overlap.
 */
#include "tests/wine/cases/trust_fixture.h"

#include "tests/wine/cases/repo_fixture.h"
#include "tests/wine/driver/driver.h"

namespace ferrovane::wine {

TrustOnly::TrustOnly(const std::string& workDir, const std::vector<std::string>& folders) : workDir_(workDir) {
  MustGit(workDir_, {"config", "--global", "--unset-all", "safe.directory"});
  for (const std::string& f : folders) MustGit(workDir_, {"config", "--global", "--add", "safe.directory", f});
}

TrustOnly::~TrustOnly() {
  // After an empty folder list nothing is left to unset; git's failure is ignored here.
  Git(workDir_, {"config", "--global", "--unset-all", "safe.directory"});
  // The next constructor's --unset-all needs an existing entry, since git fails without one.
  Git(workDir_, {"config", "--global", "--add", "safe.directory", "*"});
}

}  // namespace ferrovane::wine
