#!/usr/bin/env bash
# Takes the README's screenshot of the main window: Ferrovane under Wine at 96 DPI on a small
# demo repository, captured from the invisible display into docs/main-window.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FERROVANE_BUILD:-$root/build}
"$root/scripts/install-deps.sh" >/dev/null
"$root/scripts/build.sh" >/dev/null

state=$build/wine-shot
harness=$root/tests/wine/harness.sh
"$harness" setup "$state" "$build/win" >/dev/null
trap '"$harness" stop "$state" >/dev/null 2>&1 || true' EXIT
# shellcheck source=/dev/null
source "$state/env.sh"

demo=$state/prefix/drive_c/scratch/demo
rm -rf "$demo" && mkdir -p "$demo/src"
git -C "$demo" init -q -b main
printf 'EnableExplicit\n' >"$demo/src/main.pb"
printf '# Démo\n' >"$demo/README.md"
git -C "$demo" add -A && git -C "$demo" commit -q -m "Premier commit"
git -C "$demo" branch develop
printf 'EnableExplicit\nDebug "Bonjour"\n' >"$demo/src/main.pb"
printf 'Procedure Aide()\nEndProcedure\n' >"$demo/src/aide.pbi"

"$WINE64" "$build/win/Ferrovane.exe" --repo 'C:\scratch\demo' >/dev/null 2>&1 &
app=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --name 'Git simplifi' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "screenshot: the window did not appear" >&2; exit 1; }
sleep 1.5  # the opening sequence runs git three times, then paints
mkdir -p "$root/docs"
import -window "$window" "$root/docs/main-window.png"
kill "$app" 2>/dev/null || true
echo "written: docs/main-window.png"
