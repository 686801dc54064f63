#!/usr/bin/env bash
# Builds everything, then the release: dist/Ferrovane-<version>.zip, made by CPack's ZIP
# generator from the cross build (one folder Ferrovane\ with the program, its tools file, its
# theme and its texts).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FERROVANE_BUILD:-$root/build}
"$root/scripts/build.sh"
out=$build/win/package
rm -rf "$out"
(cd "$build/win" && cpack -G ZIP -B "$out" >"$build/win/cpack.log") ||
  { cat "$build/win/cpack.log" >&2; exit 1; }
shopt -s nullglob
zips=("$out"/Ferrovane-*.zip)
[ ${#zips[@]} -eq 1 ] || { echo "package: expected one zip in $out, found ${#zips[@]}" >&2; exit 1; }
mkdir -p "$root/dist"
cp "${zips[0]}" "$root/dist/"
echo "packaged: $root/dist/${zips[0]##*/} ($(stat -c %s "${zips[0]}") bytes)"
