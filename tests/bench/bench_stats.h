// Figures of the benchmarks: repeated runs summed up by their median and range, printed as rows
// of one table whose header scripts/bench.sh prints with the same widths.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace ferrovane::bench {

struct Summary {
  double median = 0;
  double min = 0;
  double max = 0;
};

inline Summary Summarize(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}

inline std::string Cell(const Summary& s, const char* unit) {
  char text[96];
  std::snprintf(text, sizeof text, "%.1f %s [%.1f-%.1f]", s.median, unit, s.min, s.max);
  return text;
}

// A is the product, B the baseline; `figure` is what the target speaks of.
inline void PrintRow(const std::string& what, const std::string& a, const std::string& b, const std::string& figure,
                     const std::string& target, bool met) {
  std::printf("%-32s %-32s %-32s %-10s %-10s %s\n", what.c_str(), a.c_str(), b.c_str(), figure.c_str(),
              target.c_str(), met ? "met" : "MISSED");
  std::fflush(stdout);
}

}  // namespace ferrovane::bench
