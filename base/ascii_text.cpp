/*
 * Compares names through a lower-casing that touches only the bytes A to Z, so the locale plays no
 * part and UTF-8 sequences pass through whole.
 */
#include "base/ascii_text.h"

namespace ferrovane {

std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool SameAsciiName(std::string_view a, std::string_view b) {
  return AsciiLower(std::string(a)) == AsciiLower(std::string(b));
}

}  // namespace ferrovane
