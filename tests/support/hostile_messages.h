// Commit messages that a wrong quoting would split, shorten or change on their way to git: the
// native round trip through the tests' splitter and the Wine run through the real run-time
// library both take this one table.
#pragma once

namespace ferrovane::testing {

inline constexpr const char* kHostileMessages[] = {
    "",
    " ",
    "   leading and trailing   ",
    "\t",
    "tab\tinside",
    "\"",
    "\"\"",
    "\"quoted\"",
    "\\",
    "\\\\",
    "ends with backslash\\",
    "ends with two\\\\",
    "\\\"",
    "a\\\\\\\"b",
    "back\\slash \\\\ in \\\\\\ middle",
    "quote at end\"",
    "\"at start",
    "\"\\\"\\\\\"",
    "mixed \"x\\\" y\\\\\" z\\",
    "single 'quotes' stay",
    "%(refname:short) & | < > ^",
    "accentué — €uro ✓ 𝄞",
    "line\nbreak",
    "wildcards * and ? stay",
    "-m --amend",
};

}  // namespace ferrovane::testing
