/*
 * Splits git's configuration listing into lines and keeps the two identity values; a value that is
 * absent stays empty.
 */
#include "git/identity_prefill.h"

namespace ferrovane {

GitIdentity IdentityFrom(std::string_view output) {
  GitIdentity identity;
  while (!output.empty()) {
    const size_t lf = output.find('\n');
    std::string_view line = output.substr(0, lf);
    output = lf == std::string_view::npos ? std::string_view() : output.substr(lf + 1);
    const size_t blank = line.find(' ');
    // A key listed without a value has no blank and is skipped. Cutting at the first blank keeps
    // the later ones in the value: "user.name A B" gives "A B".
    if (blank == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, blank);
    const std::string value(line.substr(blank + 1));
    if (key == "user.name") identity.name = value;
    if (key == "user.email") identity.email = value;
  }
  return identity;
}

}  // namespace ferrovane
