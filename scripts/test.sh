#!/usr/bin/env bash
# Installs what is missing, builds with the package, and runs every test: the native unit suites
# (plain and ASan+UBSan), the checks of the release, and the Wine suites that drive the real
# Ferrovane.exe against real git, the unzipped package among them. The Wine suites each have a
# session of their own and run side by side: as many at once as there are cores, up to 16 (or
# FERROVANE_TEST_JOBS).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FERROVANE_BUILD:-$root/build}
jobs=${FERROVANE_TEST_JOBS:-$(nproc)}
[ "$jobs" -le 16 ] || jobs=16
"$root/scripts/install-deps.sh"
"$root/scripts/package.sh"
cd "$build"
ctest --output-on-failure -j "$jobs" "$@"
