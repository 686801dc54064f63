#!/usr/bin/env bash
# Builds everything into ./build (or $FERROVANE_BUILD): the native unit tests, plain and with
# sanitizers, and, cross-compiled, Ferrovane.exe with the Windows-side test tools.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FERROVANE_BUILD:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)"
echo "built: $build/win/Ferrovane.exe"
