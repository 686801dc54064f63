#!/usr/bin/env bash
# The package's Wine suite: unzips the package into a fresh folder of the session's C: drive
# whose name has a blank and an accent, runs the Package* tests on that copy, and checks the
# icons that the program's window offers the desktop (task bar, Alt+Tab) on the X side.
#   package_wine_test.sh <harness.sh> <state-dir> <package.zip> <driver.exe> <win-build-dir>
set -euo pipefail
harness=$1 state=$2 zip=$3 driver=$4 win_build=$5
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$zip" ] || { echo "package_wine_test: no package $zip (scripts/package.sh makes it)" >&2; exit 1; }
scratch=$state/prefix/drive_c/scratch
folder=$(mktemp -d "$scratch/Téléchargé le 1er été.XXXXXX")
app=
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; fi
  rm -rf "$folder"
}
trap cleanup EXIT
unzip -q "$zip" -d "$folder"
windows_folder="C:\\scratch\\${folder##*/}\\Ferrovane"

FERROVANE_PACKAGE_FOLDER=$windows_folder \
  "$harness" run "$state" "$driver" --gtest_filter='Package*' --gtest_brief=1

# The main window, opened on the unzipped folder: the large and the small icon it hands the
# desktop are the program's 32 and 16 px pictures.
"$harness" run "$state" "$windows_folder\\Ferrovane.exe" --repo "$windows_folder" >/dev/null 2>&1 &
app=$!
# shellcheck source=/dev/null
DISPLAY=$(source "$state/env.sh" && echo "$DISPLAY") && export DISPLAY
window=
for _ in $(seq 100); do
  window=$(xdotool search --name 'Git simplifi' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "package_wine_test: the main window did not appear" >&2; exit 1; }
ok=
for _ in $(seq 20); do  # the icons follow the window by a few milliseconds
  if out=$("$here/x_window_icons.py" "$window" "$win_build/generated/icon/ferrovane-32.png" \
    "$win_build/generated/icon/ferrovane-16.png"); then ok=1; break; fi
  sleep 0.1
done
echo "$out"
[ -n "$ok" ] || { echo "package_wine_test: the window does not offer the program's icons" >&2; exit 1; }
echo "package_wine_test: passed"
