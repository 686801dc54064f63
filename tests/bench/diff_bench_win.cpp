/*
 * Starts Ferrovane's diff window as a separate process, watches its list control from outside, and
 * compares the time and memory it takes with git printing the same patch. DiffBench runs git on
 * both files first, because the line counts of those patches tell TimeDiffWindow when the window
 * is complete. Each counted run then takes the long file, git alone and the short file in turn. A
 * measurement that fails comes back as -1, and in a counted run it ends the benchmark before a row
 * is printed.
 */
#include "tests/bench/diff_bench_win.h"

#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "git/view_commands.h"
#include "platform/text_win.h"
#include "tests/bench/bench_stats.h"
#include "tests/bench/minimal_runner_win.h"

namespace ferrovane::bench {
namespace {

constexpr DWORD kTimeoutMs = 120000;
// This id and the class name below must match the program under test. If either differs, the
// polling finds nothing and goes on until the program ends or the time is up.
constexpr int kDiffLinesControl = 402;
constexpr wchar_t kDiffWindowClass[] = L"FerrovaneDiffWindow";

double NowMs() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  // Converting to double before dividing keeps fractions of a millisecond: 25,000 ticks at
  // 10,000,000 a second give 2.5.
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

struct Found {
  DWORD pid = 0;
  HWND window = nullptr;
};

BOOL CALLBACK FindDiffWindow(HWND w, LPARAM param) {
  auto* found = reinterpret_cast<Found*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  wchar_t name[64] = {};
  GetClassNameW(w, name, 64);
  // The process id keeps out a diff window of another running instance, and a window still hidden
  // does not count yet.
  if (pid != found->pid || !IsWindowVisible(w) || std::wstring(name) != kDiffWindowClass) return TRUE;
  found->window = w;
  // FALSE ends the enumeration and makes EnumWindows itself return zero, so the caller looks at
  // `window` and not at that result.
  return FALSE;
}

// From the start of Ferrovane.exe --diff to its list holding `lines` lines, drawn: the first
// screen, with the whole change there to scroll. -1 on failure; the peak working set by then
// goes to peakBytes.
double TimeDiffWindow(const std::wstring& ferrovane, const std::wstring& file, LRESULT lines, size_t* peakBytes) {
  std::wstring commandLine = L"\"" + ferrovane + L"\" --diff --project \"" + file + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  const double start = NowMs();
  // CreateProcessW may write into the command line, hence the mutable buffer. The clock is already
  // running, so process creation is part of the figure.
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
  CloseHandle(pi.hThread);
  double took = -1;
  Found found{pi.dwProcessId, nullptr};
  while (NowMs() - start < kTimeoutMs && WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
    if (!found.window) {
      EnumWindows(FindDiffWindow, reinterpret_cast<LPARAM>(&found));
      Sleep(1);
      continue;
    }
    HWND list = GetDlgItem(found.window, kDiffLinesControl);
    DWORD_PTR count = 0;
    // The count needs no pointer, so the message works across processes. The five-second limit
    // keeps a busy window thread from blocking this loop for good.
    if (!list || !SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 5000, &count) ||
        static_cast<LRESULT>(count) < lines) {
      Sleep(1);
      continue;
    }
    DWORD_PTR ignored = 0;
    // WM_NULL does nothing, but its answer comes only once the window's thread takes messages
    // again. After that, an empty update region means that the list has no painting left to do.
    SendMessageTimeoutW(found.window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
    while (GetUpdateRect(list, nullptr, FALSE) && NowMs() - start < kTimeoutMs) Sleep(1);
    took = NowMs() - start;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof(memory);
    if (peakBytes && GetProcessMemoryInfo(pi.hProcess, &memory, sizeof(memory))) *peakBytes = memory.PeakWorkingSetSize;
    break;
  }
  // Reached after a timeout as well. The close is posted so as not to wait on the window, and a
  // process still alive ten seconds later is ended, so that it does not disturb the next run.
  if (found.window) PostMessageW(found.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hProcess);
  return took;
}

// git alone printing the file's diff, the view's own command line: its time, its output.
double TimeGitDiff(const std::wstring& folder, const std::string& path, std::string* output = nullptr) {
  const double start = NowMs();
  const Captured c = RunCaptured(kGit + L" " + platform::ToWide(TrackedDiffCommand(path).Args), folder, kTimeoutMs);
  if (!c.started || c.timedOut || c.exitCode != 0) return -1;
  // This copy falls inside the measured time, which is why the counted runs pass no `output`.
  if (output) *output = c.out;
  return NowMs() - start;
}

// The lines the view shows of a patch: every line after the headers.
LRESULT ShownLines(const std::string& patch) {
  // The match begins at the line end before the first hunk header, so counting starts one
  // character later. "+++ b/x\n@@ -1 +1 @@\n-a\n+b\n" gives 3, the hunk header included.
  const size_t hunk = patch.find("\n@@");
  if (hunk == std::string::npos) return 0;
  return static_cast<LRESULT>(std::count(patch.begin() + static_cast<std::ptrdiff_t>(hunk) + 1, patch.end(), '\n'));
}

}  // namespace

int DiffBench(int runs, const std::wstring& folder, const std::wstring& ferrovane) {
  std::string longPatch, shortPatch;
  if (TimeGitDiff(folder, "long.txt", &longPatch) < 0 || TimeGitDiff(folder, "short.txt", &shortPatch) < 0) {
    std::fprintf(stderr, "bench: git diff-index failed in the folder\n");
    return 1;
  }
  const LRESULT longLines = ShownLines(longPatch), shortLines = ShownLines(shortPatch);
  std::fprintf(stderr, "  %ld lines shown, %zu bytes of git's output\n", static_cast<long>(longLines), longPatch.size());
  const std::wstring longFile = folder + L"\\long.txt", shortFile = folder + L"\\short.txt";
  TimeDiffWindow(ferrovane, longFile, longLines, nullptr);  // warm-up
  TimeGitDiff(folder, "long.txt");
  std::vector<double> window, git, opening;
  size_t peakLong = 0, peakShort = 0;
  for (int i = 0; i < runs; ++i) {
    size_t peak = 0;
    window.push_back(TimeDiffWindow(ferrovane, longFile, longLines, &peak));
    // Memory keeps the highest peak of all runs, whereas times are judged by their median.
    peakLong = std::max(peakLong, peak);
    git.push_back(TimeGitDiff(folder, "long.txt"));
    opening.push_back(TimeDiffWindow(ferrovane, shortFile, shortLines, &peak));
    peakShort = std::max(peakShort, peak);
    std::fprintf(stderr, "  run %d/%d: A %.1f ms, B %.1f ms, opening %.1f ms\n", i + 1, runs, window.back(),
                 git.back(), opening.back());
    if (window.back() < 0 || git.back() < 0 || opening.back() < 0) {
      std::fprintf(stderr, "bench: a run failed\n");
      return 1;
    }
  }
  const Summary a = Summarize(window), b = Summarize(git), o = Summarize(opening);
  // Taking off the short file's opening leaves what the long change itself costs. Medians of 430,
  // 150 and 250 ms give (430 - 150) / 250 = 1.12, which meets the target.
  const double ratio = (a.median - o.median) / b.median;
  char figure[32];
  std::snprintf(figure, sizeof figure, "%.3f", ratio);
  PrintRow("6a diff window, 100k lines", Cell(a, "ms"), Cell(b, "ms"), figure, "<= 1.20", ratio <= 1.20);
  std::printf("  (A/B is (A - the window's opening on a one-line change, %.1f ms) / B)\n", o.median);
  const double budget = 2.0 * static_cast<double>(longPatch.size()) + 16.0 * static_cast<double>(longLines);
  // Subtracted as doubles, since the unsigned sizes would wrap if the short file's peak were the
  // higher one.
  const double taken = static_cast<double>(peakLong) - static_cast<double>(peakShort);
  std::snprintf(figure, sizeof figure, "%.3f", taken / budget);
  char a6b[64], b6b[64];
  std::snprintf(a6b, sizeof a6b, "%.1f MiB more than 1 line", taken / (1024.0 * 1024.0));
  std::snprintf(b6b, sizeof b6b, "%.1f MiB (2 x output + 16 B/line)", budget / (1024.0 * 1024.0));
  PrintRow("6b diff window memory, 100k", a6b, b6b, figure, "<= 1.00", taken <= budget);
  // A missed target still returns 0; the verdict stands only in the printed rows.
  return 0;
}

}  // namespace ferrovane::bench
