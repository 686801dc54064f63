#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the native unit suites (plain and
# ASan+UBSan) and the Wine suites that drive the real Ferrovane.exe against real git.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FERROVANE_BUILD:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$build"
ctest --output-on-failure -j 2 "$@"
