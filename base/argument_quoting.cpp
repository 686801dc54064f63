/*
 * Wraps one argument in double quotes, holding backslashes back until the next character shows
 * whether they need doubling.
 */
#include "base/argument_quoting.h"

namespace ferrovane {

std::string QuoteArgument(std::string_view text) {
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : text) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      // Two backslashes before a quote become five: four for the pair, one to escape the quote.
      out.append(backslashes * 2 + 1, '\\');
    } else {
      out.append(backslashes, '\\');
    }
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

}  // namespace ferrovane
