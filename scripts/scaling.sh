#!/usr/bin/env bash
# How --status and the window's opening grow with the size of the status: 1,000 to 300,000
# untracked files, each figure the median of RUNS runs (default 5), with the program's peak
# memory: for --status the peak resident size of its Wine process (GNU time, from outside), for
# the opening its peak working set, read while the window is open; and the history window on as
# many commits (1,000 to 100,000): the time until its list holds them all, and its peak working
# set. Prints a Markdown table (the docs/speed.md holds its last figures).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FERROVANE_BUILD:-$root/build}
runs=${1:-5}

"$root/scripts/install-deps.sh" >/dev/null
"$root/scripts/build.sh" >/dev/null

state=$build/wine-scaling
harness=$root/tests/wine/harness.sh
echo "scaling: starting a Wine session in $state" >&2
# A copy of the Wine suites' prepared prefix; it goes at the end, with the repositories made in it.
"$harness" setup "$state" "$build/win" "$build/wine/template" >/dev/null
trap '"$harness" end "$state" >/dev/null 2>&1 || true' EXIT
exe="Z:${build//\//\\}\\win\\Ferrovane.exe"

# shellcheck source=tests/bench/status_repo.sh
source "$root/tests/bench/status_repo.sh"
# shellcheck source=tests/bench/history_repo.sh
source "$root/tests/bench/history_repo.sh"

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

echo "| status lines | --status | its peak | opening | its peak | history, as many commits | its peak |"
echo "|---:|---:|---:|---:|---:|---:|---:|"
for files in 1000 10000 100000 300000; do
  echo "scaling: $files files" >&2
  repo=$state/prefix/drive_c/scratch/scale$files
  folder="C:\\scratch\\scale$files"
  make_repo "$repo" "$files"
  read -r lines opening opening_peak < <("$harness" run "$state" "$build/win/tests/bench/bench.exe" scaling \
    "$runs" "$folder" "$exe" | tr -d '\r')
  # Each run: wall seconds and peak resident KiB.
  measures=$(
    # shellcheck source=/dev/null
    source "$state/env.sh"
    for _ in $(seq "$runs"); do
      /usr/bin/time -f '%e %M' -o /dev/stdout "$WINE64" "$exe" --status --repo "$folder" 2>/dev/null | tail -1
    done
  )
  status_ms=$(awk '{print $1 * 1000}' <<<"$measures" | median)
  status_peak=$(awk '{printf "%.1f\n", $2 / 1024}' <<<"$measures" | median)
  history="—"
  history_peak="—"
  if [ "$files" -le 100000 ]; then
    (
      # shellcheck source=/dev/null
      source "$state/env.sh"
      make_history "$state/prefix/drive_c/scratch/history$files" "$files"
    )
    read -r _ history_ms history_mib < <("$harness" run "$state" "$build/win/tests/bench/bench.exe" history-scaling \
      "$runs" "C:\\scratch\\history$files" "$exe" | tr -d '\r')
    history="$history_ms ms"
    history_peak="$history_mib MiB"
    rm -rf "$state/prefix/drive_c/scratch/history$files"
  fi
  printf '| %s | %s ms | %s MiB | %s ms | %s MiB | %s | %s |\n' "$lines" "$status_ms" "$status_peak" "$opening" \
    "$opening_peak" "$history" "$history_peak"
  rm -rf "$repo"
done
