/*
 * Builds the fixed-width number gutter of a shown line and strips a leading byte-order mark.
 */
#include "ui/diff_lines.h"

namespace ferrovane {
namespace {

void AppendNumber(std::string& to, uint32_t number) {
  std::string digits = number ? std::to_string(number) : std::string();
  // A number above 999999 takes more than 6 columns, and the gutter then outgrows kGutterColumns.
  if (digits.size() < 6) to.append(6 - digits.size(), ' ');
  to += digits;
  to += ' ';
}

}  // namespace

std::string GutterText(uint32_t oldNumber, uint32_t newNumber) {
  std::string gutter;
  AppendNumber(gutter, oldNumber);
  AppendNumber(gutter, newNumber);
  return gutter;
}

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  return bytes.substr(0, 3) == "\xEF\xBB\xBF" ? bytes.substr(3) : bytes;
}

}  // namespace ferrovane
