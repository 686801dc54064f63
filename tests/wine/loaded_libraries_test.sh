#!/usr/bin/env bash
# What Ferrovane.exe loads, from Wine's own loader trace. --status: no window library (user32,
# gdi32, the common controls, the shell, COM, winmm); a command-line run pays for its git runs
# and nothing of a window's. The askpass mode (FERROVANE_ASKPASS=1, a prompt as parameters):
# its window's libraries but none of the shell's (shell32, shlwapi, shcore), which splitting its
# parameters with CommandLineToArgvW would load.
#   loaded_libraries_test.sh <harness.sh> <state-dir> <win-build-dir>   (in a session)
set -euo pipefail
harness=$1
state=$(cd "$2" && pwd -P)
exe=$3/Ferrovane.exe
# shellcheck source=/dev/null
source "$state/env.sh"
[ -f "$exe" ] || { echo "no $exe" >&2; exit 1; }

repo=$state/prefix/drive_c/scratch/loaded-libraries  # C:\scratch\loaded-libraries
rm -rf "$repo"
git init -q "$repo"
printf 'x\n' >"$repo/a.txt"
trace=$(mktemp "$state/loaddll.XXXXXX")
trap 'rm -f "$trace"' EXIT

out=$(WINEDEBUG=+pid,+loaddll "$WINE64" "$exe" --status --repo 'C:\scratch\loaded-libraries' 2>"$trace")
# git's lines end in LF, the program adds CR LF; the shell drops the last LF.
[ "$out" = $'?? a.txt\n\r' ] || { echo "FAIL: --status wrote: $(printf %q "$out")" >&2; exit 1; }

# Each trace line begins with the process id; the first line is our program's own load.
loaded_by_program() {
  local pid
  pid=$(head -n 1 "$trace" | cut -d: -f1)
  grep -q 'Ferrovane.exe' <(head -n 1 "$trace") || { echo "FAIL: the trace does not begin with our program" >&2; exit 1; }
  grep "^$pid:" "$trace" | grep -o '[A-Za-z0-9_.-]*\.dll"' | tr -d '"' | tr 'A-Z' 'a-z' | sort -u
}
failures=0
# expect_none <what> <libraries loaded> <dll>...
expect_none() {
  local what=$1 loaded=$2 dll
  shift 2
  echo "loaded by $what: $(echo "$loaded" | tr '\n' ' ')"
  for dll in "$@"; do
    if grep -qx "$dll.dll" <<<"$loaded"; then
      echo "FAIL: $what loaded $dll.dll" >&2
      failures=$((failures + 1))
    fi
  done
}
expect_none --status "$(loaded_by_program)" user32 gdi32 comctl32 comdlg32 shell32 ole32 winmm uxtheme

# The askpass window waits for an answer: it is ended a second after the common controls came
# (its window is built by then), as git ends it when ssh gives up.
: >"$trace"
FERROVANE_ASKPASS=1 WINEDEBUG=+pid,+loaddll "$WINE64" "$exe" "Password for 'https://x@127.0.0.1':" \
  >/dev/null 2>"$trace" &
askpass=$!
shown=false
for _ in $(seq 200); do
  if grep -qi 'comctl32' "$trace"; then
    shown=true
    break
  fi
  sleep 0.05
done
sleep 1
kill "$askpass" 2>/dev/null || true
wait "$askpass" 2>/dev/null || true
$shown || { echo "FAIL: the askpass window did not come" >&2; exit 1; }
expect_none "the askpass mode" "$(loaded_by_program)" shell32 shlwapi shcore
[ "$failures" -eq 0 ] || exit 1
echo "loaded_libraries: ok"
