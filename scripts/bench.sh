#!/usr/bin/env bash
# Benchmarks Ferrovane against the plainest equivalents and prints the figures side by side:
#   1  RunGit against a minimal runner (a reader thread per pipe), under Wine: a status of
#      100,000 untracked files, 20,000 lines on standard error, and --version for the cost of
#      one call;
#   2  the whole Ferrovane.exe --status against a minimal program doing the same git runs, and
#      --commit m --push against its three git runs and two boxes by a minimal program (a local
#      bare remote);
#   3  the line collector's throughput, natively;
#   4  the main window on 100,000 status lines: the list filled and drawn once git's status is
#      in, the whole opening against the git runs it makes, and the commit window's opening
#      (--commit "" --ask-message) against the main window's;
#   5  the speed goals: --status against git status alone at 1,000 and 100,000 files, the
#      opening against git status alone at 300,000 and, at 1,000, against the floor of a
#      program that shows an empty window of the same controls while git status runs;
#   6  the diff window on a change of 100,000 lines against git alone printing that diff
#      through the same bridge (less the window's opening on a one-line change), and its memory
#      against twice git's output plus 16 bytes a line.
# Each figure is the median of alternating runs A B A B (A the product, B the baseline), with
# the range in brackets. Targets are printed beside the figures, never enforced.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FERROVANE_BUILD:-$root/build}
status_runs=10
error_runs=10
version_runs=30
process_runs=10
commit_runs=10
window_runs=5

"$root/scripts/install-deps.sh" >/dev/null
"$root/scripts/build.sh" >/dev/null

state=$build/wine-bench
harness=$root/tests/wine/harness.sh
echo "bench: starting a Wine session in $state" >&2
# A copy of the Wine suites' prepared prefix; it goes at the end, with the repositories made in it.
"$harness" setup "$state" "$build/win" "$build/wine/template" >/dev/null
trap '"$harness" end "$state" >/dev/null 2>&1 || true' EXIT

windows_path() {
  local p=${1//\//\\}
  echo "Z:$p"
}

# shellcheck source=tests/bench/status_repo.sh
source "$root/tests/bench/status_repo.sh"

# 100,000 status lines (see make_repo).
repo=$state/prefix/drive_c/scratch/status100k
echo "bench: creating $repo" >&2
make_repo "$repo" 100000
win_repo='C:\scratch\status100k'

# A repository with a bare remote, for the commit with push: each run commits one new file.
commits=$state/prefix/drive_c/scratch/commits
rm -rf "$commits"
mkdir -p "$commits/work"
(
  # shellcheck source=/dev/null
  source "$state/env.sh"
  git init -q --bare -b main "$commits/remote.git"
  cd "$commits/work"
  git init -q -b main
  git remote add origin ../remote.git
  echo first >readme.txt
  git add readme.txt
  git commit -q -m first
  git push -q origin main
)
win_commits='C:\scratch\commits\work'
win_scratch='C:\scratch'

echo "bench: creating the repositories of 1,000 and 300,000 files" >&2
make_repo "$state/prefix/drive_c/scratch/status1k" 1000
make_repo "$state/prefix/drive_c/scratch/status300k" 300000
win_1k='C:\scratch\status1k'
win_300k='C:\scratch\status300k'
goal_runs=9

bench_exe=$build/win/tests/bench/bench.exe
rows=$state/figures.txt
: >"$rows"
run_bench() {
  echo "bench: $1" >&2
  shift
  "$harness" run "$state" "$bench_exe" "$@" | tr -d '\r' | tee -a "$rows" >&2
}
run_bench "RunGit, git status --porcelain, 100,000 untracked files" runner status "$status_runs" "$win_repo"
run_bench "RunGit, 20,000 lines on standard error" runner errors "$error_runs" "$win_scratch"
run_bench "RunGit, git --version" runner version "$version_runs" "$win_scratch"
run_bench "whole programs: Ferrovane.exe --status against minimal_status.exe" process "$process_runs" \
  "$win_repo" "$(windows_path "$build/win/Ferrovane.exe")" \
  "$(windows_path "$build/win/tests/bench/minimal_status.exe")"
run_bench "whole programs: Ferrovane.exe --commit m --push against minimal_commit.exe" commit "$commit_runs" \
  "$win_commits" "$(windows_path "$build/win/Ferrovane.exe")" \
  "$(windows_path "$build/win/tests/bench/minimal_commit.exe")"
run_bench "the main window on 100,000 status lines" window "$window_runs" "$win_repo" \
  "$(windows_path "$build/win/Ferrovane.exe")"
exe=$(windows_path "$build/win/Ferrovane.exe")
run_bench "goal: --status against git status alone, 1,000 files" alone "$goal_runs" "$win_1k" "$exe" \
  "5a --status / git status, 1k" 2.1
run_bench "goal: --status against git status alone, 100,000 files" alone "$goal_runs" "$win_repo" "$exe" \
  "5b --status / git status, 100k" 1.5
run_bench "goal: the opening against git status alone, 300,000 files" opening "$goal_runs" "$win_300k" "$exe" \
  "5c opening / git status, 300k" 1.3
run_bench "goal: the opening against an empty window of its controls, 1,000 files" opening "$goal_runs" \
  "$win_1k" "$exe" "5d opening / floor, 1k" 1.15 "$(windows_path "$build/win/tests/bench/minimal_window.exe")"
# A change of 100,000 lines (added to a committed file), and a one-line change beside it.
diffs=$state/prefix/drive_c/scratch/diffs
rm -rf "$diffs"
mkdir -p "$diffs"
(
  # shellcheck source=/dev/null
  source "$state/env.sh"
  cd "$diffs"
  git init -q -b main
  echo head >long.txt
  echo one >short.txt
  git add long.txt short.txt
  git commit -q -m first
  seq -f 'line %g of a long change' 100000 >>long.txt
  echo two >short.txt
)
run_bench "the diff window on a change of 100,000 lines" diff "$window_runs" 'C:\scratch\diffs' "$exe"
echo "bench: line collector, natively" >&2
"$build/tests/bench/ferrovane_bench_lines" | tee -a "$rows" >&2

echo
printf '%-32s %-32s %-32s %-10s %-10s %s\n' "benchmark" "A: Ferrovane, median [min-max]" \
  "B: baseline, median [min-max]" "A/B" "target" ""
cat "$rows"
echo "A: RunGit / Ferrovane.exe. B: one thread per pipe reading to end of file, then a wait for the end"
echo "of the process. Ratios are of medians; 1c's figure is A's median minus B's, in ms."
