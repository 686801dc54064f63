#!/usr/bin/env bash
# Installs what is missing, builds with the package, and runs every test: the native unit suites
# (plain and ASan+UBSan), the checks of the release, and the Wine suites that drive the real
# Ferrovane.exe against real git, the unzipped package among them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FERROVANE_BUILD:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/package.sh"
cd "$build"
ctest --output-on-failure -j 2 "$@"
