#!/usr/bin/env bash
# What Ferrovane.exe --status loads, from Wine's own loader trace: no window library (user32,
# gdi32, the common controls, the shell, COM, winmm). A command-line run pays for its git runs
# and nothing of a window's.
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
pid=$(head -n 1 "$trace" | cut -d: -f1)
grep -q 'Ferrovane.exe' <(head -n 1 "$trace") || { echo "FAIL: the trace does not begin with our program" >&2; exit 1; }
loaded=$(grep "^$pid:" "$trace" | grep -o '[A-Za-z0-9_.-]*\.dll"' | tr -d '"' | tr 'A-Z' 'a-z' | sort -u)
echo "loaded by --status: $(echo "$loaded" | tr '\n' ' ')"
failures=0
for dll in user32 gdi32 comctl32 comdlg32 shell32 ole32 winmm uxtheme; do
  if grep -qx "$dll.dll" <<<"$loaded"; then
    echo "FAIL: --status loaded $dll.dll" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "loaded_libraries: ok"
