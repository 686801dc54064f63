#!/usr/bin/env bash
# Remakes docs/larkspire-icons.png, the contact sheet of the Larkspire theme, from the build
# (res/theme/make_theme.py draws it with the theme). A build test compares the two.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FERROVANE_BUILD:-$root/build}
"$root/scripts/install-deps.sh" >/dev/null
"$root/scripts/build.sh" >/dev/null
cp "$build/win/generated/larkspire-icons.png" "$root/docs/larkspire-icons.png"
echo "written: docs/larkspire-icons.png"
