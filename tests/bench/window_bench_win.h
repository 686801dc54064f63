// bench.exe window RUNS FOLDER FERROVANE_EXE: the main window on the folder's status.
#pragma once

#include <string>

namespace ferrovane::bench {

int WindowBench(int runs, const std::wstring& folder, const std::wstring& ferrovane);

}  // namespace ferrovane::bench
