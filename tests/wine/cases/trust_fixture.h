// The trust of git's global configuration in the tests of repositories that git calls dubious.
#pragma once

#include <string>
#include <vector>

namespace ferrovane::wine {

// While it lives, the global configuration trusts only the given folders instead of every one.
class TrustOnly {
 public:
  TrustOnly(const std::string& workDir, const std::vector<std::string>& folders);
  ~TrustOnly();
  TrustOnly(const TrustOnly&) = delete;
  TrustOnly& operator=(const TrustOnly&) = delete;

 private:
  std::string workDir_;
};

}  // namespace ferrovane::wine
