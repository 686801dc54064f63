#!/usr/bin/env bash
# Builds Ferrovane and runs it under Wine on a folder:
#   scripts/run.sh FOLDER [SWITCHES...]     (default switch: --status)
# Wine runs in a private prefix (build/wine-run) on an invisible display, with the machine's git
# behind C:\Program Files\Git\cmd\git.exe. What Ferrovane writes on standard output is printed,
# and so is every message box it shows (each answered with OK).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FERROVANE_BUILD:-$root/build}
[ $# -ge 1 ] || { echo "usage: scripts/run.sh FOLDER [SWITCHES...]" >&2; exit 2; }
folder=$(cd "$1" && pwd)
shift
[ $# -ge 1 ] || set -- --status

"$root/scripts/install-deps.sh" >/dev/null
"$root/scripts/build.sh" >/dev/null

state=$build/wine-run
harness=$root/tests/wine/harness.sh
"$harness" setup "$state" "$build/win" >/dev/null
trap '"$harness" stop "$state" >/dev/null 2>&1 || true' EXIT
# The folder in Wine's drive form: Z: is the Unix root.
windows_folder="Z:${folder//\//\\}"
"$harness" run "$state" "$build/win/tests/wine/driver/show.exe" "$windows_folder" "$@" --repo "$windows_folder"
