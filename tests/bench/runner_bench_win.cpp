// bench.exe: the product's ways of running programs timed against the plainest equivalent
// (tests/bench/minimal_runner_win.h), in alternating runs A B A B after one warm-up run each.
//   bench.exe runner status|errors|version RUNS FOLDER       RunGit against the minimal runner
//   bench.exe process RUNS FOLDER FERROVANE_EXE MINIMAL_EXE  whole programs doing --status
//   bench.exe commit RUNS FOLDER FERROVANE_EXE MINIMAL_EXE   --commit m --push against its four git runs
//   bench.exe window RUNS FOLDER FERROVANE_EXE               the main window on a large status
//   bench.exe diff RUNS FOLDER FERROVANE_EXE                 the diff window on a change of 100,000 lines
//   bench.exe history RUNS FOLDER ONE_COMMIT FERROVANE_EXE   the history window on 100,000 commits
//   bench.exe history-scaling RUNS FOLDER FERROVANE_EXE      the history window's whole list, one row
//   bench.exe alone RUNS FOLDER FERROVANE_EXE LABEL TARGET   --status against git status alone
//   bench.exe opening RUNS FOLDER FERROVANE_EXE LABEL TARGET [FLOOR_EXE]
//                                                 the opening against git status alone, or the floor's
// Prints one row of the figures table; progress and problems go to standard error.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "git/git_location.h"
#include "git/git_runner.h"
#include "platform/text_win.h"
#include "tests/bench/bench_stats.h"
#include "tests/bench/minimal_runner_win.h"
#include "tests/bench/diff_bench_win.h"
#include "tests/bench/history_bench_win.h"
#include "tests/bench/window_bench_win.h"

namespace {

using namespace ferrovane;
using bench::Captured;
using bench::Cell;
using bench::PrintRow;
using bench::RunCaptured;
using bench::Summarize;
using bench::Summary;

// A stuck program (a message box nobody answers) must end the benchmark, not hang it.
constexpr DWORD kProcessTimeoutMs = 120000;

double NowMs() {
  static const double ticksPerMs = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / ticksPerMs;
}

struct Timings {
  std::vector<double> a, b;
};

void PrintLag(const std::vector<double>& lags) {
  std::printf("  (B: its streams ended %.1f ms after its process, median)\n", Summarize(lags).median);
}

Timings Alternate(int runs, const std::function<void()>& a, const std::function<void()>& b) {
  a();
  b();
  Timings t;
  for (int i = 0; i < runs; ++i) {
    double start = NowMs();
    a();
    t.a.push_back(NowMs() - start);
    start = NowMs();
    b();
    t.b.push_back(NowMs() - start);
    std::fprintf(stderr, "  run %d/%d: A %.1f ms, B %.1f ms\n", i + 1, runs, t.a.back(), t.b.back());
  }
  return t;
}

// Both sides must have carried the same bytes; RunGit drops CRs and may end a standard-error
// line at a read boundary, so line ends do not count.
std::string Squeezed(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

bool Same(const char* what, const std::string& a, const std::string& b) {
  if (Squeezed(a) == Squeezed(b)) return true;
  std::fprintf(stderr, "bench: %s differs: A %zu bytes, B %zu bytes\n", what, a.size(), b.size());
  return false;
}

void PrintRatioRow(const std::string& what, const Timings& t, double target) {
  const Summary a = Summarize(t.a), b = Summarize(t.b);
  const double ratio = a.median / b.median;
  char figure[32], wanted[32];
  std::snprintf(figure, sizeof figure, "%.3f", ratio);
  std::snprintf(wanted, sizeof wanted, "<= %.2f", target);
  PrintRow(what, Cell(a, "ms"), Cell(b, "ms"), figure, wanted, ratio <= target);
}

struct GitCase {
  const char* name;
  const char* label;
  std::string args;
};

const GitCase kCases[] = {
    {"status", "1a RunGit: status, 100k files", "status --porcelain"},
    {"errors", "1b RunGit: 20,000 stderr lines", "-c \"alias.x=!seq 20000 | sed 's/^/warning: /' >&2\" x"},
    {"version", "1c RunGit: --version", "--version"},
};

int RunnerBench(const std::wstring& caseName, int runs, const std::wstring& folder) {
  const GitCase* chosen = nullptr;
  for (const auto& c : kCases)
    if (platform::ToWide(c.name) == caseName) chosen = &c;
  if (!chosen) return 2;

  GitCall call;
  Captured plain;
  std::vector<double> lags;
  const std::wstring commandLine = L"\"" + platform::ToWide(GitExePath()) + L"\" " + platform::ToWide(chosen->args);
  const Timings t = Alternate(
      runs,
      [&] {
        call.Command.Args = chosen->args;
        call.WorkDir = platform::ToUtf8(folder);
        RunGit(call);
      },
      [&] {
        plain = RunCaptured(commandLine, folder);
        lags.push_back(plain.streamsEndedLaterMs);
      });

  if (call.ExitCode != 0 || plain.exitCode != 0 || !Same("standard output", call.Output, plain.out) ||
      !Same("standard error", call.Errors, plain.err)) {
    std::fprintf(stderr, "bench: %s: exit codes %lld and %lu\n", chosen->name, static_cast<long long>(call.ExitCode),
                 plain.exitCode);
    return 1;
  }
  std::fprintf(stderr, "  A carried %zu + %zu bytes, B %zu + %zu\n", call.Output.size(), call.Errors.size(),
               plain.out.size(), plain.err.size());

  if (caseName != L"version") {
    PrintRatioRow(chosen->label, t, 1.10);
    PrintLag(lags);
    return 0;
  }
  const Summary a = Summarize(t.a), b = Summarize(t.b);
  const double overhead = a.median - b.median;
  char figure[32];
  std::snprintf(figure, sizeof figure, "%+.1f ms", overhead);
  PrintRow(chosen->label, Cell(a, "ms"), Cell(b, "ms"), figure, "<= 10 ms", overhead <= 10.0);
  PrintLag(lags);
  return 0;
}

// Wine starts its desktop process (explorer.exe /desktop) for the first program that uses
// windows, and ends it a while after the last one: started by Ferrovane, it would inherit and
// hold Ferrovane's output pipe long after Ferrovane ends. Started here, with no standard handles
// to pass on, it stays up for the runs as long as this program lives.
void StartDesktopWithoutOurHandles() {
  const DWORD kinds[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  HANDLE saved[3];
  for (int i = 0; i < 3; ++i) {
    saved[i] = GetStdHandle(kinds[i]);
    SetStdHandle(kinds[i], nullptr);
  }
  GetDesktopWindow();
  for (int i = 0; i < 3; ++i) SetStdHandle(kinds[i], saved[i]);
}

int ProcessBench(int runs, const std::wstring& folder, const std::wstring& ferrovane, const std::wstring& minimal) {
  const std::wstring quotedFolder = L"\"" + folder + L"\"";
  const std::wstring product = L"\"" + ferrovane + L"\" --status --repo " + quotedFolder;
  const std::wstring baseline = L"\"" + minimal + L"\" " + quotedFolder;
  StartDesktopWithoutOurHandles();
  Captured a, b;
  std::vector<double> lags;
  const Timings t = Alternate(
      runs, [&] { a = RunCaptured(product, L"", kProcessTimeoutMs); },
      [&] {
        b = RunCaptured(baseline, L"", kProcessTimeoutMs);
        lags.push_back(b.streamsEndedLaterMs);
      });
  if (a.timedOut || b.timedOut) {
    std::fprintf(stderr, "bench: a program did not end within %lu s\n", kProcessTimeoutMs / 1000);
    return 1;
  }
  if (a.out != b.out) {
    std::fprintf(stderr, "bench: the outputs differ: A %zu bytes, B %zu bytes\n", a.out.size(), b.out.size());
    return 1;
  }
  std::fprintf(stderr, "  both wrote %zu bytes\n", a.out.size());
  PrintRatioRow("2 Ferrovane.exe --status, 100k", t, 1.03);
  PrintLag(lags);
  return 0;
}

// Ferrovane.exe --status against git status alone, both whole processes started from here.
int StatusAloneBench(int runs, const std::wstring& folder, const std::wstring& ferrovane, const std::string& label,
                     double target) {
  const std::wstring product = L"\"" + ferrovane + L"\" --status --repo \"" + folder + L"\"";
  const std::wstring alone = bench::kGit + L" -c core.quotePath=false status --porcelain";
  StartDesktopWithoutOurHandles();
  Captured a, b;
  const Timings t = Alternate(
      runs, [&] { a = RunCaptured(product, L"", kProcessTimeoutMs); },
      [&] { b = RunCaptured(alone, folder, kProcessTimeoutMs); });
  if (a.timedOut || b.timedOut || b.exitCode != 0) {
    std::fprintf(stderr, "bench: a program did not end within %lu s, or git status failed\n",
                 kProcessTimeoutMs / 1000);
    return 1;
  }
  if (a.out != b.out + "\r\n") {
    std::fprintf(stderr, "bench: the outputs differ: A %zu bytes, B %zu bytes\n", a.out.size(), b.out.size());
    return 1;
  }
  PrintRatioRow(label, t, target);
  return 0;
}

// Presses OK on every message box of every process while it lives, at once, the same for both
// sides: a commit with push shows two.
class BoxPresser {
 public:
  BoxPresser() : thread_(CreateThread(nullptr, 0, &BoxPresser::Loop, this, 0, nullptr)) {}
  ~BoxPresser() {
    stop_ = true;
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }
  BoxPresser(const BoxPresser&) = delete;
  BoxPresser& operator=(const BoxPresser&) = delete;

 private:
  static DWORD WINAPI Loop(void* self) {
    while (!static_cast<BoxPresser*>(self)->stop_) {
      EnumWindows(
          [](HWND w, LPARAM) -> BOOL {
            wchar_t cls[16] = {};
            GetClassNameW(w, cls, 16);
            if (IsWindowVisible(w) && std::wstring(cls) == L"#32770") {
              if (HWND ok = GetDlgItem(w, IDOK)) PostMessageW(ok, BM_CLICK, 0, 0);
            }
            return TRUE;
          },
          0);
      Sleep(1);
    }
    return 0;
  }
  volatile bool stop_ = false;
  HANDLE thread_;
};

// Each run commits a new file of its own and pushes it to the folder's remote.
int CommitBench(int runs, const std::wstring& folder, const std::wstring& ferrovane, const std::wstring& minimal) {
  const std::wstring quotedFolder = L"\"" + folder + L"\"";
  const std::wstring product = L"\"" + ferrovane + L"\" --commit m --push --repo " + quotedFolder;
  const std::wstring baseline = L"\"" + minimal + L"\" " + quotedFolder;
  StartDesktopWithoutOurHandles();
  BoxPresser presser;
  int files = 0;
  auto newFile = [&] {
    const std::wstring name = folder + L"\\bench-" + std::to_wstring(++files) + L".txt";
    HANDLE f = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, "x", 1, &written, nullptr);
    CloseHandle(f);
  };
  Captured a, b;
  std::vector<double> lags;
  const Timings t = Alternate(
      runs,
      [&] {
        newFile();
        a = RunCaptured(product, L"", kProcessTimeoutMs);
      },
      [&] {
        newFile();
        b = RunCaptured(baseline, L"", kProcessTimeoutMs);
        lags.push_back(b.streamsEndedLaterMs);
      });
  if (a.timedOut || b.timedOut || b.exitCode != 0) {
    std::fprintf(stderr, "bench: a program did not end within %lu s, or the baseline's push failed\n",
                 kProcessTimeoutMs / 1000);
    return 1;
  }
  PrintRatioRow("2b --commit --push / 4 git runs", t, 1.10);
  PrintLag(lags);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  if (mode == L"runner" && argc == 5) return RunnerBench(argv[2], _wtoi(argv[3]), argv[4]);
  if (mode == L"process" && argc == 6) return ProcessBench(_wtoi(argv[2]), argv[3], argv[4], argv[5]);
  if (mode == L"scaling" && argc == 5) {
    StartDesktopWithoutOurHandles();
    return bench::ScalingRow(_wtoi(argv[2]), argv[3], argv[4]);
  }
  if (mode == L"commit" && argc == 6) return CommitBench(_wtoi(argv[2]), argv[3], argv[4], argv[5]);
  if (mode == L"alone" && argc == 7)
    return StatusAloneBench(_wtoi(argv[2]), argv[3], argv[4], platform::ToUtf8(argv[5]), _wtof(argv[6]));
  if (mode == L"opening" && (argc == 7 || argc == 8)) {
    StartDesktopWithoutOurHandles();
    return bench::OpeningAgainst(_wtoi(argv[2]), argv[3], argv[4], argc == 8 ? argv[7] : L"",
                                 platform::ToUtf8(argv[5]), _wtof(argv[6]));
  }
  if (mode == L"window" && argc == 5) {
    StartDesktopWithoutOurHandles();
    return bench::WindowBench(_wtoi(argv[2]), argv[3], argv[4]);
  }
  if (mode == L"diff" && argc == 5) {
    StartDesktopWithoutOurHandles();
    return bench::DiffBench(_wtoi(argv[2]), argv[3], argv[4]);
  }
  if (mode == L"history" && argc == 6) {
    StartDesktopWithoutOurHandles();
    return bench::HistoryBench(_wtoi(argv[2]), argv[3], argv[4], argv[5]);
  }
  if (mode == L"history-scaling" && argc == 5) {
    StartDesktopWithoutOurHandles();
    return bench::HistoryScalingRow(_wtoi(argv[2]), argv[3], argv[4]);
  }
  std::fputs("usage: bench.exe runner status|errors|version RUNS FOLDER\n"
             "       bench.exe process|commit RUNS FOLDER FERROVANE_EXE MINIMAL_EXE\n"
             "       bench.exe window RUNS FOLDER FERROVANE_EXE\n"
             "       bench.exe alone RUNS FOLDER FERROVANE_EXE LABEL TARGET\n"
             "       bench.exe opening RUNS FOLDER FERROVANE_EXE LABEL TARGET [FLOOR_EXE]\n"
             "       bench.exe diff RUNS FOLDER FERROVANE_EXE\n"
             "       bench.exe history RUNS FOLDER ONE_COMMIT_FOLDER FERROVANE_EXE\n"
             "       bench.exe history-scaling RUNS FOLDER FERROVANE_EXE\n",
             stderr);
  return 2;
}
