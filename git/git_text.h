// Text helpers around git's output.
#pragma once

#include <string>
#include <string_view>

namespace ferrovane {

// Replaces every byte sequence that is not valid UTF-8 with U+FFFD, as a UTF-8 decoder does, and
// every NUL too: a NUL would end the text wherever Windows takes it, and hide what follows.
std::string ReplaceInvalidUtf8(std::string text);

// A name as git writes it: one in double quotes is unquoted by C's rules (\", \\, \t, \n,
// octal bytes); any other is as it stands.
std::string UnquotedGitPath(std::string_view name);

}  // namespace ferrovane
