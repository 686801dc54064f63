#!/usr/bin/env bash
# Builds everything, then the release: dist/Ferrovane-<version>.zip (one folder Ferrovane\ with
# the program, its tools file, its theme and its texts), and prints its SHA-256. The same commit
# gives the same bytes (docs/release.md says how to check a download against a commit).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FERROVANE_BUILD:-$root/build}
"$root/scripts/build.sh"
cmake --build "$build/win" --target release_zip >"$build/win/package.log" ||
  { cat "$build/win/package.log" >&2; exit 1; }
shopt -s nullglob
zips=("$build/win/package"/Ferrovane-*.zip)
[ ${#zips[@]} -eq 1 ] || { echo "package: expected one zip in $build/win/package, found ${#zips[@]}" >&2; exit 1; }
mkdir -p "$root/dist"
cp "${zips[0]}" "$root/dist/"
zip=$root/dist/${zips[0]##*/}
echo "packaged: $zip ($(stat -c %s "$zip") bytes)"
(cd "$root/dist" && sha256sum "${zip##*/}")
