#!/usr/bin/env bash
# Builds Ferrovane and runs it under Wine on a folder:
#   scripts/run.sh FOLDER [SWITCHES...]     (default switch: --status)
# Wine runs in a private prefix (build/wine-run, a copy of the tests' prepared prefix that goes
# at the end) on an invisible display, with the machine's git behind
# C:\Program Files\Git\cmd\git.exe. What Ferrovane writes on standard output is printed as it
# wrote it (git's lines, then CR LF), and so is every message box it shows (each answered with
# OK). What the script does goes to standard error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FERROVANE_BUILD:-$root/build}
[ $# -ge 1 ] || { echo "usage: scripts/run.sh FOLDER [SWITCHES...]" >&2; exit 2; }
folder=$(cd "$1" && pwd)
shift
[ $# -ge 1 ] || set -- --status

"$root/scripts/install-deps.sh" >/dev/null
mkdir -p "$build"
if [ -f "$build/win/Ferrovane.exe" ]; then
  echo "run: building what changed into $build" >&2
else
  echo "run: building Ferrovane and its test tools into $build (the first build takes about 1 minute on 15 cores, 4 on 2)" >&2
fi
started=$SECONDS
"$root/scripts/build.sh" >"$build/run-build.log" 2>&1 ||
  { tail -30 "$build/run-build.log" >&2; echo "run: the build failed; see $build/run-build.log" >&2; exit 1; }
echo "run: built in $((SECONDS - started)) s; starting Wine in $build/wine-run" >&2

state=$build/wine-run
harness=$root/tests/wine/harness.sh
"$harness" setup "$state" "$build/win" "$build/wine/template" >/dev/null
trap '"$harness" end "$state" >/dev/null 2>&1 || true' EXIT
# The folder in Wine's drive form: Z: is the Unix root.
windows_folder="Z:${folder//\//\\}"
echo "run: Ferrovane.exe $* --repo $windows_folder" >&2
"$harness" run "$state" "$build/win/tests/wine/driver/show.exe" "$windows_folder" "$@" --repo "$windows_folder"
