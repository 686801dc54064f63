// Texts of the program's message boxes.
#pragma once

#include <cstddef>
#include <string>

namespace ferrovane {

// Message boxes take at most 65535 characters (UTF-16 units): a longer text is cut to its
// first 65534, never inside a surrogate pair.
std::string CutMessageText(std::string text);

// A box holds at most this many lines of a program's text, so that it always fits on the screen.
inline constexpr size_t kShownLinesLimit = 40;
// The text's first `limit` lines (separated by line feeds), followed by "\n… (N lignes de plus)"
// when more were left out; a text within the limit as it is. A limit of 0 counts as 1. Each line
// kept is cut as CutLongLines cuts it.
std::string KeepFirstLines(std::string text, size_t limit = kShownLinesLimit);

// A box is as wide as its longest line, up to the screen's edge and past it: a line holds at
// most this many characters (code points) of a program's text.
inline constexpr size_t kShownLineLimit = 300;
// Every line longer than `limit` characters cut there and ended with "…"; never inside a UTF-8
// sequence. A limit of 0 counts as 1.
std::string CutLongLines(const std::string& text, size_t limit = kShownLineLimit);

}  // namespace ferrovane
