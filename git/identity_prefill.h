// The identity window opens with what git's global configuration already holds, and writes back
// only what the user changed: a name kept as it stands is not written again.
#pragma once

#include <string>
#include <string_view>

namespace ferrovane {

// One run for both values: "user.name <value>" and "user.email <value>" lines (keys as git
// prints them, in lower case), nothing when neither is set.
inline constexpr char kGlobalIdentityArgs[] = "config --global --get-regexp \"^user\\.(name|email)$\"";

struct GitIdentity {
  std::string name;
  std::string email;
};

// The values of kGlobalIdentityArgs's output; of a key set more than once, the last, as git
// takes it.
GitIdentity IdentityFrom(std::string_view output);

// Whether a field's value (trimmed as the window gives it) is to be written over the current.
inline bool IdentityValueChanged(const std::string& current, const std::string& typed) { return current != typed; }

}  // namespace ferrovane
