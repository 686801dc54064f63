/*
 * Measures how soon Ferrovane's history window shows its first commits and how soon its list holds
 * them all, by polling the list from outside the process. The number of commits comes from git's
 * own log, read before any window is started, and decides when TimeHistoryWindow may stop.
 * HistoryBench sets the first screen against git printing as many commits and derives the memory
 * per commit, while HistoryScalingRow reports only size, time and peak. Both start with a window
 * run whose result is dropped.
 */
#include "tests/bench/history_bench_win.h"

#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "git/history_log.h"
#include "platform/text_win.h"
#include "tests/bench/bench_stats.h"
#include "tests/bench/minimal_runner_win.h"

namespace ferrovane::bench {
namespace {

constexpr DWORD kTimeoutMs = 180000;
// The id and the class name must be those the history window really uses, or no run ever gets a
// count.
constexpr int kCommitListControl = 503;
constexpr wchar_t kHistoryWindowClass[] = L"FerrovaneHistoryWindow";
// Also the limit handed to git log in the timed runs, so both sides answer for the same number of
// commits.
constexpr LRESULT kScreen = 100;  // commits: more than a screen of the list at any size

// The counter's zero point has no meaning here; only the difference of two calls does.
double NowMs() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// Carries the process id into the EnumWindows callback and the window handle back out.
struct Found {
  DWORD pid = 0;
  HWND window = nullptr;
};

BOOL CALLBACK FindHistoryWindow(HWND w, LPARAM param) {
  auto* found = reinterpret_cast<Found*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  wchar_t name[64] = {};
  GetClassNameW(w, name, 64);
  // TRUE passes on to the next top-level window. `found->window` stays null until a visible window
  // of the right process and class turns up, and the caller then tries again.
  if (pid != found->pid || !IsWindowVisible(w) || std::wstring(name) != kHistoryWindowClass) return TRUE;
  found->window = w;
  return FALSE;
}

// The two times fail separately: if the program ends or the time runs out after the first screen,
// `firstScreen` is set and `whole` is still -1.
struct Timings {
  double firstScreen = -1;  // from the start to the list's first screen, drawn
  double whole = -1;        // to the list holding every commit
  size_t peakBytes = 0;     // the peak working set by then
};

// Ferrovane.exe --history on the folder until its list holds `commits` lines.
Timings TimeHistoryWindow(const std::wstring& ferrovane, const std::wstring& folder, LRESULT commits) {
  Timings t;
  std::wstring commandLine = L"\"" + ferrovane + L"\" --history --repo \"" + folder + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  const double start = NowMs();
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return t;
  CloseHandle(pi.hThread);
  Found found{pi.dwProcessId, nullptr};
  // A repository smaller than a screen must not wait for 100 lines: with one commit the threshold
  // is 1.
  const LRESULT screen = std::min(commits, kScreen);
  while (NowMs() - start < kTimeoutMs && WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
    if (!found.window) {
      EnumWindows(FindHistoryWindow, reinterpret_cast<LPARAM>(&found));
      Sleep(1);
      continue;
    }
    HWND list = GetDlgItem(found.window, kCommitListControl);
    DWORD_PTR count = 0;
    if (!list || !SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 5000, &count)) {
      Sleep(1);
      continue;
    }
    // The test for a negative value lets this happen once, at the first count that is high enough.
    // A count of 100 out of 100,000 is timed here, and the polling then goes on for the rest.
    if (t.firstScreen < 0 && static_cast<LRESULT>(count) >= screen) {
      DWORD_PTR ignored = 0;
      // The answer shows that the window's thread is taking messages again; the wait for an empty
      // update region then covers the drawing.
      SendMessageTimeoutW(found.window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
      while (GetUpdateRect(list, nullptr, FALSE) && NowMs() - start < kTimeoutMs) Sleep(1);
      t.firstScreen = NowMs() - start;
    }
    // Uses the same count as above, so a list that fills at once gets both times in one pass.
    // Unlike the first screen, this time does not wait for drawing.
    if (static_cast<LRESULT>(count) >= commits) {
      t.whole = NowMs() - start;
      PROCESS_MEMORY_COUNTERS memory{};
      memory.cb = sizeof(memory);
      if (GetProcessMemoryInfo(pi.hProcess, &memory, sizeof(memory))) t.peakBytes = memory.PeakWorkingSetSize;
      break;
    }
    Sleep(1);
  }
  // Ends the window on success and on timeout alike, by force after ten seconds, so that no
  // instance runs on into the next measurement.
  if (found.window) PostMessageW(found.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hProcess);
  return t;
}

// git alone printing the log as the window asks for it (limited to `most` commits, 0: all),
// through the same bridge: its time, its output.
double TimeGitLog(const std::wstring& folder, int most, std::string* output = nullptr) {
  const std::string args = HistoryLogCommand(static_cast<size_t>(most)).Args;
  // The arguments are built before the clock starts, so only git's run and the reading of its
  // output are timed.
  const double start = NowMs();
  const Captured c = RunCaptured(kGit + L" " + platform::ToWide(args), folder, kTimeoutMs);
  if (!c.started || c.timedOut || c.exitCode != 0) return -1;
  if (output) *output = c.out;
  return NowMs() - start;
}

// Counts on one NUL per field. If kLogFieldCount were 5, 500 NULs would make 100 commits, and the
// NULs of an incomplete record would be dropped by the division.
LRESULT Commits(const std::string& log) {
  return static_cast<LRESULT>(std::count(log.begin(), log.end(), '\0') / static_cast<std::ptrdiff_t>(kLogFieldCount));
}

}  // namespace

int HistoryBench(int runs, const std::wstring& folder, const std::wstring& oneCommit, const std::wstring& ferrovane) {
  std::string log;
  // The one-commit folder is tried too, so that an unusable one fails here and not after a window
  // has waited for its timeout.
  if (TimeGitLog(folder, 0, &log) < 0 || TimeGitLog(oneCommit, 0) < 0) {
    std::fprintf(stderr, "bench: git log failed in the folders\n");
    return 1;
  }
  const LRESULT commits = Commits(log);
  std::fprintf(stderr, "  %ld commits, %zu bytes of git's output\n", static_cast<long>(commits), log.size());
  TimeHistoryWindow(ferrovane, folder, commits);  // warm-up
  TimeGitLog(folder, static_cast<int>(kScreen));
  std::vector<double> screen, git, whole, opening;
  size_t peakLarge = 0, peakOne = 0;
  for (int i = 0; i < runs; ++i) {
    const Timings large = TimeHistoryWindow(ferrovane, folder, commits);
    git.push_back(TimeGitLog(folder, static_cast<int>(kScreen)));
    const Timings one = TimeHistoryWindow(ferrovane, oneCommit, 1);
    screen.push_back(large.firstScreen);
    whole.push_back(large.whole);
    opening.push_back(one.firstScreen);
    peakLarge = std::max(peakLarge, large.peakBytes);
    peakOne = std::max(peakOne, one.peakBytes);
    std::fprintf(stderr, "  run %d/%d: A %.1f ms (all %.1f ms), B %.1f ms, opening %.1f ms\n", i + 1, runs,
                 screen.back(), whole.back(), git.back(), opening.back());
    if (screen.back() < 0 || whole.back() < 0 || git.back() < 0 || opening.back() < 0) {
      std::fprintf(stderr, "bench: a run failed\n");
      return 1;
    }
  }
  const Summary a = Summarize(screen), b = Summarize(git), o = Summarize(opening), w = Summarize(whole);
  // What the first screen costs beyond merely opening a window: medians of 250, 130 and 100 ms
  // give (250 - 130) / 100 = 1.2, within the target.
  const double ratio = (a.median - o.median) / b.median;
  char figure[32];
  std::snprintf(figure, sizeof figure, "%.3f", ratio);
  PrintRow("7a history, first screen, 100k", Cell(a, "ms"), Cell(b, "ms"), figure, "<= 1.30", ratio <= 1.30);
  std::printf("  (A/B is (A - the window's opening on one commit, %.1f ms) / B, git log -n %ld; every commit in "
              "after %.1f ms)\n",
              o.median, static_cast<long>(kScreen), w.median);
  // Git's text is allowed for once, so only the memory above it is charged to the commits. Peaks
  // of 100,000,000 and 20,000,000 bytes with 50,000,000 of text leave 30,000,000, or 300 bytes
  // each for 100,000 commits.
  const double beyond = static_cast<double>(peakLarge) - static_cast<double>(peakOne) - static_cast<double>(log.size());
  const double perCommit = beyond / static_cast<double>(commits);
  char a7b[64], b7b[64];
  std::snprintf(a7b, sizeof a7b, "%.0f B a commit beyond git's text", perCommit);
  std::snprintf(b7b, sizeof b7b, "%.1f MiB of git's text", static_cast<double>(log.size()) / (1024.0 * 1024.0));
  // The figure is the share of the 400 bytes allowed, so 300 prints as 0.750. The limit appears
  // again in the next line, and both must change together.
  std::snprintf(figure, sizeof figure, "%.3f", perCommit / 400.0);
  PrintRow("7b history memory, 100k", a7b, b7b, figure, "<= 1.00", perCommit <= 400.0);
  return 0;
}

// Standard output gets just the one row, and only if every run succeeds; a failure returns 1
// without printing anything here.
int HistoryScalingRow(int runs, const std::wstring& folder, const std::wstring& ferrovane) {
  std::string log;
  if (TimeGitLog(folder, 0, &log) < 0) return 1;
  const LRESULT commits = Commits(log);
  TimeHistoryWindow(ferrovane, folder, commits);  // warm-up
  std::vector<double> whole;
  size_t peak = 0;
  for (int i = 0; i < runs; ++i) {
    const Timings t = TimeHistoryWindow(ferrovane, folder, commits);
    if (t.whole < 0) return 1;
    whole.push_back(t.whole);
    peak = std::max(peak, t.peakBytes);
  }
  // Time is the median of the runs, memory the highest peak among them.
  std::printf("%ld %.0f %.1f\n", static_cast<long>(commits), Summarize(whole).median, peak / (1024.0 * 1024.0));
  return 0;
}

}  // namespace ferrovane::bench
