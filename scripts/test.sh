#!/usr/bin/env bash
# Installs what is missing, builds with the package, and runs every test: the native unit suites
# (plain and ASan+UBSan), the checks of the release (its files, the same bytes from a second
# build, the pictures of docs/), and the Wine suites that drive the real Ferrovane.exe against
# real git, the unzipped package among them. The Wine suites each have a session of their own
# and run side by side: as many at once as there are cores, up to 6 (or FERROVANE_TEST_JOBS).
# Arguments go to ctest (e.g. -R 'unit|wine_cli'). At the end: the time taken and what build/
# holds on disk.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FERROVANE_BUILD:-$root/build}
started=$SECONDS
# Each Wine suite is a whole Wine session; past about six at once, Wine's process start fails
# now and then under the load (error 1359) and a git run reads as not started.
jobs=${FERROVANE_TEST_JOBS:-$(nproc)}
[ "$jobs" -le 6 ] || jobs=6
"$root/scripts/install-deps.sh"
"$root/scripts/package.sh"
cd "$build"
code=0
ctest --output-on-failure -j "$jobs" "$@" || code=$?
echo "test: $((SECONDS - started)) s in all; $build holds $(du -sh "$build" | cut -f1)"
exit "$code"
