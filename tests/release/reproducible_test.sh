#!/usr/bin/env bash
# The same commit gives the same bytes: builds the release a second time, from a copy of the
# sources in another folder (no .git there: the date comes from SOURCE_DATE_EPOCH, set to the
# commit's time as the first build read it from git), in another time zone and with another
# umask, and compares Ferrovane.exe, Larkspire.zip and the release zip with the first build's.
# Only what the release needs is built the second time. The folder goes when the bytes match.
#   reproducible_test.sh <source-dir> <win-build-dir> <package.zip> <work-dir> <googletest-source>
set -euo pipefail
source=$1 win_build=$2 package=$3 work=$4 googletest=$5
[ -f "$package" ] || { echo "reproducible_test: no package $package (scripts/package.sh makes it)" >&2; exit 1; }
started=$SECONDS
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct)}

rm -rf "$work"
copy="$work/une autre copie/ferrovane"
mkdir -p "$copy"
# The files of the checkout as they are (uncommitted changes and new files included, ignored
# ones not), as the first build saw them.
(
  cd "$source"
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf -
) | tar -xf - -C "$copy"

second=$work/b/win
(
  umask 077
  export TZ=Pacific/Kiritimati SOURCE_DATE_EPOCH=$epoch
  cmake -S "$copy" -B "$second" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$copy/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DFERROVANE_WERROR=ON -DFERROVANE_GOOGLETEST_SOURCE="$googletest" \
    >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; exit 1; }
  cmake --build "$second" --target release_zip >"$work/build.log" 2>&1 ||
    { tail -40 "$work/build.log" >&2; exit 1; }
)

differ=0
compare() {  # <what> <first> <second>
  local a b
  a=$(sha256sum <"$2" | cut -d' ' -f1)
  b=$(sha256sum <"$3" | cut -d' ' -f1)
  if [ "$a" = "$b" ]; then
    echo "same  $a  $1"
  else
    echo "DIFFERENT  $1: $a (first build) against $b (second build)"
    cmp -l "$2" "$3" | head -5 || true
    differ=1
  fi
}
compare Ferrovane.exe "$win_build/Ferrovane.exe" "$second/Ferrovane.exe"
compare Larkspire.zip "$win_build/Larkspire.zip" "$second/Larkspire.zip"
compare "${package##*/}" "$package" "$second/package/${package##*/}"
echo "reproducible_test: second build in $((SECONDS - started)) s"
if [ "$differ" -ne 0 ]; then
  echo "reproducible_test: the second build is kept in $work (a first build of an earlier commit? scripts/package.sh remakes it)" >&2
  exit 1
fi
rm -rf "$work"
echo "reproducible_test: passed"
