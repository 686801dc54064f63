// bench.exe history RUNS FOLDER ONE_COMMIT_FOLDER FERROVANE_EXE: the history window on a
// repository of 100,000 commits (FOLDER): its first screen against git alone printing a screen's
// worth (`log -n 100`, the window's own format) through the same bridge, less the window's opening
// on a repository of one commit; the whole list's arrival; the memory a commit takes.
// bench.exe history-scaling RUNS FOLDER FERROVANE_EXE: "<commits> <ms to the whole list> <peak MiB>".
#pragma once

#include <string>

namespace ferrovane::bench {

int HistoryBench(int runs, const std::wstring& folder, const std::wstring& oneCommit, const std::wstring& ferrovane);
int HistoryScalingRow(int runs, const std::wstring& folder, const std::wstring& ferrovane);

}  // namespace ferrovane::bench
