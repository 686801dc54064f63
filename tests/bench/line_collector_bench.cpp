// Throughput of LineCollector on text shaped like a large `git status --porcelain`: lines of 20
// to 80 bytes, one in eight ended by CR LF, fed in 64 KiB pieces as reads from a pipe come.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "git/line_collector.h"
#include "tests/bench/bench_stats.h"

namespace {

using namespace ferrovane;

// The size is in binary units and the reported figures are decimal: ten blocks of 20 MiB make
// about 209.7 MB.
constexpr size_t kBlockBytes = size_t{20} << 20;
constexpr int kBlocksPerRun = 10;  // about 200 MB a run
constexpr size_t kPiece = size_t{64} << 10;
constexpr int kRuns = 5;
constexpr double kTargetMBps = 200;

// The seed is fixed, so each start of the program measures the same text. The result ends with a
// whole line and can pass the requested size by less than one line, which the 80 spare bytes
// reserved cover without a reallocation.
std::string PorcelainLikeText(size_t bytes) {
  static const char* const kStates[] = {"?? ", " M ", "M  ", "A  ", " D ", "MM "};
  static const char kPathChars[] = "abcdefghijklmnopqrstuvwxyz0123456789_-";
  uint32_t seed = 20240601;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after a few calls, the lowest three after at most
    // eight, so they are dropped before the callers take remainders.
    return seed >> 8;
  };
  std::string text;
  text.reserve(bytes + 80);
  while (text.size() < bytes) {
    const bool crlf = next() % 8 == 0;
    // With remainder 0 and CR LF, length is 18: a 3-byte state, path up to 15, ".pb" up to 18,
    // then two end bytes make 20. With remainder 60 and LF it is 79, plus one makes 80.
    const size_t length = 20 + next() % 61 - (crlf ? 2 : 1);  // the whole line is 20-80 bytes
    const size_t start = text.size();
    text += kStates[next() % 6];
    while (text.size() - start < length - 3) {
      const uint32_t r = next() % 16;
      text += r == 0 ? '/' : kPathChars[next() % (sizeof kPathChars - 1)];
    }
    text += ".pb";
    text += crlf ? "\r\n" : "\n";
  }
  return text;
}

std::string WithoutCarriageReturns(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '\r') out += c;
  return out;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main() {
  const std::string block = PorcelainLikeText(kBlockBytes);
  const std::string expectedBlock = WithoutCarriageReturns(block);
  const double megabytes = static_cast<double>(block.size()) * kBlocksPerRun / 1e6;

  std::vector<double> whole, feedOnly;
  for (int run = 0; run < kRuns; ++run) {
    LineCollector lines;
    const auto start = std::chrono::steady_clock::now();
    for (int b = 0; b < kBlocksPerRun; ++b) {
      // Pieces cut lines wherever they fall. A block over 20 MiB gives 320 full pieces and a
      // shorter last one, which substr clamps.
      for (size_t at = 0; at < block.size(); at += kPiece)
        lines.Feed(std::string_view(block).substr(at, kPiece));
    }
    const auto fed = std::chrono::steady_clock::now();
    const std::string text = lines.TakeText();
    const auto end = std::chrono::steady_clock::now();

    for (int b = 0; b < kBlocksPerRun; ++b) {
      // A wrong total size already fails at the first block, so the later offsets stay inside the
      // text.
      if (text.compare(b * expectedBlock.size(), expectedBlock.size(), expectedBlock) != 0 ||
          text.size() != expectedBlock.size() * kBlocksPerRun) {
        std::fprintf(stderr, "line collector: wrong text collected\n");
        return 1;
      }
    }
    whole.push_back(megabytes / Seconds(end - start));
    feedOnly.push_back(megabytes / Seconds(fed - start));
    std::fprintf(stderr, "  run %d/%d: %.0f MB/s (Feed alone %.0f MB/s, TakeText %.0f ms)\n", run + 1, kRuns,
                 whole.back(), feedOnly.back(), Seconds(end - fed) * 1000);
  }

  // The target is judged on Feed and TakeText together. A missed target shows only in the row;
  // exit code 1 is kept for wrong text.
  const bench::Summary s = bench::Summarize(whole);
  char figure[32], target[32];
  std::snprintf(figure, sizeof figure, "%.0f MB/s", s.median);
  std::snprintf(target, sizeof target, ">= %.0f MB/s", kTargetMBps);
  bench::PrintRow("3 LineCollector, 200 MB (-O2)", bench::Cell(s, "MB/s"), "-", figure, target, s.median >= kTargetMBps);
  return 0;
}
