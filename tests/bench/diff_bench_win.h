// bench.exe diff RUNS FOLDER FERROVANE_EXE: the diff window on a change of 100,000 lines
// (FOLDER\long.txt) against git alone printing that diff through the same bridge, and the
// window's own opening on a one-line change (FOLDER\short.txt) beside it; the memory it takes.
#pragma once

#include <string>

namespace ferrovane::bench {

int DiffBench(int runs, const std::wstring& folder, const std::wstring& ferrovane);

}  // namespace ferrovane::bench
