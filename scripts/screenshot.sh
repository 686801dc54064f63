#!/usr/bin/env bash
# Takes the README's screenshots: the main window on a small demo repository
# (docs/main-window.png), the progress window of a push to a remote that takes its time
# (docs/progress-window.png) and the installation assistant of the unzipped package
# (docs/setup-assistant.png), Ferrovane under Wine at 96 DPI on the invisible display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FERROVANE_BUILD:-$root/build}
"$root/scripts/install-deps.sh" >/dev/null
"$root/scripts/package.sh" >/dev/null

state=$build/wine-shot
harness=$root/tests/wine/harness.sh
"$harness" setup "$state" "$build/win" >/dev/null
trap '"$harness" stop "$state" >/dev/null 2>&1 || true' EXIT
# shellcheck source=/dev/null
source "$state/env.sh"

# The X window whose name matches, once it has appeared (10 s at the most).
wait_for_window() {  # <name pattern> <what to say when it does not>
  local window
  for _ in $(seq 100); do
    window=$(xdotool search --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && { echo "$window"; return; }
    sleep 0.1
  done
  echo "screenshot: $2" >&2
  exit 1
}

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
window=$(wait_for_window 'Git simplifi' 'the window did not appear')
sleep 1.5  # the opening sequence runs git three times, then paints
mkdir -p "$root/docs"
import -window "$window" "$root/docs/main-window.png"
kill "$app" 2>/dev/null || true
echo "written: docs/main-window.png"

# A push to a remote whose hook says what it does and then waits: the progress window after
# a few seconds. Ending Ferrovane ends the push with it.
remote=$state/prefix/drive_c/scratch/demo-remote.git
rm -rf "$remote" && git init -q --bare -b main "$remote"
printf '#!/bin/sh\necho "Vérification des fichiers du projet…" >&2\nsleep 30\n' >"$remote/hooks/pre-receive"
chmod +x "$remote/hooks/pre-receive"
git -C "$demo" remote add origin ../demo-remote.git
"$WINE64" "$build/win/Ferrovane.exe" --push --repo 'C:\scratch\demo' >/dev/null 2>&1 &
app=$!
window=$(wait_for_window '^Git push$' 'the progress window did not appear')
sleep 2.2  # the counter at 3 s
import -window "$window" "$root/docs/progress-window.png"
kill "$app" 2>/dev/null || true
echo "written: docs/progress-window.png"

# The package unzipped where a user would put it, started without parameters; Enter answers the
# question with its first button, Yes.
version=$(sed -n 's/^project(Ferrovane VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
tools=$state/prefix/drive_c/Outils
rm -rf "$tools" && mkdir -p "$tools"
unzip -q "$root/dist/Ferrovane-$version.zip" -d "$tools"
(cd "$tools/Ferrovane" && exec "$WINE64" 'C:\Outils\Ferrovane\Ferrovane.exe' >/dev/null 2>&1) &
app=$!
question=$(wait_for_window '^Ferrovane$' 'the question did not appear')
sleep 0.5
xdotool windowfocus --sync "$question" key Return
# The pointer away from the window, so that no tool tip shows.
xdotool mousemove 0 0
window=$(wait_for_window 'Assistant d' 'the assistant did not appear')
sleep 1
import -window "$window" "$root/docs/setup-assistant.png"
kill "$app" 2>/dev/null || true
echo "written: docs/setup-assistant.png"
