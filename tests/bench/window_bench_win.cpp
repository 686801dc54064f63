// The main window on a large status: how long the list takes to fill and draw once git's status
// is in, the whole opening of Ferrovane.exe against the git runs that opening makes, and the
// commit window's opening against the main window's.
#include "tests/bench/window_bench_win.h"

#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "git/git_runner.h"
#include "platform/fixed_window_win.h"
#include "platform/text_win.h"
#include "tests/bench/bench_stats.h"
#include "tests/bench/minimal_runner_win.h"
#include "ui/commit_window_layout.h"
#include "ui/main_window_layout.h"
#include "ui/status_list_win.h"

namespace ferrovane::bench {
namespace {

constexpr DWORD kTimeoutMs = 120000;

double NowMs() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// Lets the window paint what is pending.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The product's own path from a status text to a drawn list: the lines, the fill, the paint.
std::vector<double> TimeListFill(const std::string& status, int runs) {
  platform::FixedWindow window;
  std::vector<double> times;
  if (!window.Open(kMainWindowTitle, kMainWindowWidth, kMainWindowHeight)) return times;
  HWND list = window.AddControl(kMainWindowControls[3]);
  if (!list) return times;
  window.SetToolTip(StatusList, "État des fichiers (git status --porcelain).");  // as in the window
  for (int i = 0; i <= runs; ++i) {
    window.ClearList(StatusList);
    Pump();
    const double start = NowMs();
    FillStatusList(window, status);
    UpdateWindow(list);
    const double took = NowMs() - start;
    if (i > 0) times.push_back(took);  // the first run warms up
  }
  return times;
}

// A window that the opening waits for: its start's parameters, its title and its list.
struct Opened {
  const wchar_t* parameters;  // before --repo
  const char* title;
  int list;
};
constexpr Opened kMainWindowOpened{L"", kMainWindowTitle, StatusList};
constexpr Opened kCommitWindowOpened{L"--commit \"\" --ask-message ", kCommitWindowTitle, CommitChangesList};

struct Found {
  HWND window = nullptr;
  DWORD pid = 0;
  const char* title = nullptr;
};

BOOL CALLBACK FindMain(HWND w, LPARAM param) {
  auto* found = reinterpret_cast<Found*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid != found->pid || !IsWindowVisible(w)) return TRUE;
  wchar_t title[128] = {};
  GetWindowTextW(w, title, 128);
  if (platform::ToUtf8(title) != found->title) return TRUE;
  found->window = w;
  return FALSE;
}

// From the start of Ferrovane.exe to its list holding every line and drawn; -1 on failure. The
// program's peak working set by then goes to peakBytes.
double TimeOpeningOf(std::wstring commandLine, LRESULT lines, size_t* peakBytes = nullptr,
                     const Opened& opened = kMainWindowOpened) {
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  const double start = NowMs();
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
  CloseHandle(pi.hThread);
  double took = -1;
  Found found{nullptr, pi.dwProcessId, opened.title};
  while (NowMs() - start < kTimeoutMs && WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
    if (!found.window) {
      EnumWindows(FindMain, reinterpret_cast<LPARAM>(&found));
      Sleep(1);
      continue;
    }
    HWND list = GetDlgItem(found.window, opened.list);
    DWORD_PTR count = 0;
    if (!list || !SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 5000, &count) ||
        static_cast<LRESULT>(count) < lines) {
      Sleep(1);
      continue;
    }
    // Answered only once the program is back in its loop, where the list's paint comes first.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(found.window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
    while (GetUpdateRect(list, nullptr, FALSE) && NowMs() - start < kTimeoutMs) Sleep(1);
    took = NowMs() - start;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof(memory);
    if (peakBytes && GetProcessMemoryInfo(pi.hProcess, &memory, sizeof(memory))) *peakBytes = memory.PeakWorkingSetSize;
    break;
  }
  if (found.window) PostMessageW(found.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hProcess);
  return took;
}

double TimeOpening(const std::wstring& ferrovane, const std::wstring& folder, LRESULT lines,
                   size_t* peakBytes = nullptr, const Opened& opened = kMainWindowOpened) {
  return TimeOpeningOf(L"\"" + ferrovane + L"\" " + opened.parameters + L"--repo \"" + folder + L"\"", lines,
                       peakBytes, opened);
}

// git status alone, as the opening runs it: its time in ms, its text to `status`; -1 on failure.
double TimeStatusAlone(const std::wstring& folder, std::string* status = nullptr) {
  const double start = NowMs();
  const Captured c = RunCaptured(kGit + L" -c core.quotePath=false status --porcelain", folder, kTimeoutMs);
  if (!c.started || c.timedOut || c.exitCode != 0) return -1;
  if (status) *status = c.out;
  return NowMs() - start;
}

// The git runs the opening makes, one after another, by the plainest runner; the last is the
// status, whose time alone goes to statusMs.
double TimeGitRuns(const std::wstring& folder, std::string* status, double* statusMs = nullptr) {
  const std::wstring git = L"\"C:\\Program Files\\Git\\cmd\\git.exe\" ";
  const wchar_t* runs[][2] = {{L"--version", L""},
                              {L"rev-parse --show-toplevel", folder.c_str()},
                              {L"for-each-ref --format='%(refname:lstrip=2)' refs/heads/", folder.c_str()},
                              {L"status --porcelain", folder.c_str()}};
  const double start = NowMs();
  for (const auto& run : runs) {
    const double runStart = NowMs();
    const Captured c = RunCaptured(git + run[0], run[1], kTimeoutMs);
    if (statusMs) *statusMs = NowMs() - runStart;
    if (!c.started || c.timedOut) return -1;
    if (status) *status = c.out;
  }
  return NowMs() - start;
}

// The lines the window's list shows for the status.
LRESULT StatusLineCount(const std::string& status) {
  LRESULT lines = 0;
  ForEachStatusListLine(std::string_view(status), [&lines](std::string_view) { ++lines; });
  return lines;
}

}  // namespace

int ScalingRow(int runs, const std::wstring& folder, const std::wstring& ferrovane) {
  std::string status;
  if (TimeGitRuns(folder, &status) < 0) return 1;
  const auto lines = StatusLineCount(status);
  std::vector<double> opening;
  size_t peak = 0;
  TimeOpening(ferrovane, folder, lines);  // warm-up
  for (int i = 0; i < runs; ++i) {
    size_t runPeak = 0;
    opening.push_back(TimeOpening(ferrovane, folder, lines, &runPeak));
    peak = std::max(peak, runPeak);
    if (opening.back() < 0) return 1;
  }
  std::printf("%ld %.0f %.1f\n", static_cast<long>(lines), Summarize(opening).median, peak / (1024.0 * 1024.0));
  return 0;
}

int OpeningAgainst(int runs, const std::wstring& folder, const std::wstring& ferrovane, const std::wstring& floorExe,
                   const std::string& label, double target) {
  std::string status;
  if (TimeStatusAlone(folder, &status) < 0) {
    std::fprintf(stderr, "bench: git status failed in the folder\n");
    return 1;
  }
  const auto lines = StatusLineCount(status);
  std::fprintf(stderr, "  %ld status lines\n", static_cast<long>(lines));
  const auto product = [&] { return TimeOpening(ferrovane, folder, lines); };
  const auto baseline = [&] {
    return floorExe.empty() ? TimeStatusAlone(folder)
                            : TimeOpeningOf(L"\"" + floorExe + L"\" \"" + folder + L"\"", lines);
  };
  product();  // warm-up
  baseline();
  std::vector<double> a, b;
  for (int i = 0; i < runs; ++i) {
    a.push_back(product());
    b.push_back(baseline());
    std::fprintf(stderr, "  run %d/%d: A %.1f ms, B %.1f ms\n", i + 1, runs, a.back(), b.back());
    if (a.back() < 0 || b.back() < 0) {
      std::fprintf(stderr, "bench: a run failed\n");
      return 1;
    }
  }
  const Summary sa = Summarize(a), sb = Summarize(b);
  char figure[32], wanted[32];
  std::snprintf(figure, sizeof figure, "%.3f", sa.median / sb.median);
  std::snprintf(wanted, sizeof wanted, "<= %.2f", target);
  PrintRow(label, Cell(sa, "ms"), Cell(sb, "ms"), figure, wanted, sa.median / sb.median <= target);
  return 0;
}

int WindowBench(int runs, const std::wstring& folder, const std::wstring& ferrovane) {
  std::string status;
  if (TimeGitRuns(folder, &status) < 0) {
    std::fprintf(stderr, "bench: git could not run in the folder\n");
    return 1;
  }
  const auto lines = StatusLineCount(status);
  std::fprintf(stderr, "  %ld status lines\n", static_cast<long>(lines));

  const Summary fill = Summarize(TimeListFill(status, runs));
  char figure[32];
  std::snprintf(figure, sizeof figure, "%.0f ms", fill.median);
  PrintRow("4a list filled and drawn, 100k", Cell(fill, "ms"), "-", figure, "< 1000 ms", fill.median < 1000);

  std::vector<double> opening, git, statusAlone;
  TimeOpening(ferrovane, folder, lines);  // warm-up
  TimeGitRuns(folder, nullptr);
  for (int i = 0; i < runs; ++i) {
    opening.push_back(TimeOpening(ferrovane, folder, lines));
    double statusMs = 0;
    git.push_back(TimeGitRuns(folder, nullptr, &statusMs));
    statusAlone.push_back(statusMs);
    std::fprintf(stderr, "  run %d/%d: A %.1f ms, B %.1f ms\n", i + 1, runs, opening.back(), git.back());
    if (opening.back() < 0 || git.back() < 0) {
      std::fprintf(stderr, "bench: a run failed\n");
      return 1;
    }
  }
  const Summary a = Summarize(opening), b = Summarize(git);
  std::snprintf(figure, sizeof figure, "%.3f", a.median / b.median);
  PrintRow("4b window opening, 100k", Cell(a, "ms"), Cell(b, "ms"), figure, "<= 1.00", a.median / b.median <= 1.00);
  const Summary s = Summarize(statusAlone);
  std::printf("  (B: its four git runs; git status --porcelain alone %.1f ms, A/status %.2f)\n", s.median,
              a.median / s.median);

  // The commit window against the main window, on the same status, alternately.
  std::vector<double> commit, main;
  TimeOpening(ferrovane, folder, lines, nullptr, kCommitWindowOpened);  // warm-up
  for (int i = 0; i < runs; ++i) {
    commit.push_back(TimeOpening(ferrovane, folder, lines, nullptr, kCommitWindowOpened));
    main.push_back(TimeOpening(ferrovane, folder, lines));
    std::fprintf(stderr, "  run %d/%d: A %.1f ms, B %.1f ms\n", i + 1, runs, commit.back(), main.back());
    if (commit.back() < 0 || main.back() < 0) {
      std::fprintf(stderr, "bench: a run failed\n");
      return 1;
    }
  }
  const Summary c = Summarize(commit), m = Summarize(main);
  std::snprintf(figure, sizeof figure, "%.3f", c.median / m.median);
  PrintRow("4c commit window vs main, 100k", Cell(c, "ms"), Cell(m, "ms"), figure, "<= 1.15", c.median / m.median <= 1.15);
  return 0;
}

}  // namespace ferrovane::bench
