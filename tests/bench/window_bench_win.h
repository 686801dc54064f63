// bench.exe window RUNS FOLDER FERROVANE_EXE: the main window on the folder's status.
#pragma once

#include <string>

namespace ferrovane::bench {

int WindowBench(int runs, const std::wstring& folder, const std::wstring& ferrovane);
// bench.exe scaling RUNS FOLDER FERROVANE_EXE: the status lines, the opening's median time in ms
// and the program's peak working set in MiB, on one line.
int ScalingRow(int runs, const std::wstring& folder, const std::wstring& ferrovane);

// bench.exe opening RUNS FOLDER FERROVANE_EXE [FLOOR_EXE]: the main window's opening against git
// status alone, or against the floor program's opening (an empty window of the same controls
// shown while git status runs), alternately; one row, labelled, with its target beside it.
int OpeningAgainst(int runs, const std::wstring& folder, const std::wstring& ferrovane, const std::wstring& floorExe,
                   const std::string& label, double target);

}  // namespace ferrovane::bench
