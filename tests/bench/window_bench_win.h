// bench.exe window RUNS FOLDER FERROVANE_EXE: the main window on the folder's status.
#pragma once

#include <string>

namespace ferrovane::bench {

int WindowBench(int runs, const std::wstring& folder, const std::wstring& ferrovane);
// bench.exe scaling RUNS FOLDER FERROVANE_EXE: the status lines, the opening's median time in ms
// and the program's peak working set in MiB, on one line.
int ScalingRow(int runs, const std::wstring& folder, const std::wstring& ferrovane);

}  // namespace ferrovane::bench
