// ASCII text: the names of options, settings groups and keys, and git's version words are
// ASCII, compared without regard to case whatever the system's language.
#pragma once

#include <string>
#include <string_view>

namespace ferrovane {

// Lower-cases the ASCII letters; every other byte stays as it is.
std::string AsciiLower(std::string text);

// The two names are equal once their ASCII letters are lower-cased.
bool SameAsciiName(std::string_view a, std::string_view b);

}  // namespace ferrovane
