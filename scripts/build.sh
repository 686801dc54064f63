#!/usr/bin/env bash
# Builds everything into ./build (or $FERROVANE_BUILD): the native unit tests, plain and with
# sanitizers, and, cross-compiled, Ferrovane.exe with the Windows-side test tools. Warnings of
# the project's own code are errors here (FERROVANE_WERROR), as in CI, which builds through this.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FERROVANE_BUILD:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFERROVANE_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
echo "built: $build/win/Ferrovane.exe"
