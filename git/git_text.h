// Text helpers around git's output.
#pragma once

#include <string>
#include <string_view>

namespace ferrovane {

// Replaces every byte sequence that is not valid UTF-8 with U+FFFD, as a UTF-8 decoder does, and
// every NUL too: a NUL would end the text wherever Windows takes it, and hide what follows.
std::string ReplaceInvalidUtf8(std::string text);

}  // namespace ferrovane
