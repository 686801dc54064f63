#!/usr/bin/env bash
# Takes the pictures of docs/: the main window on a small demo repository (main-window.png),
# the commit window of the push tool on the same changes (commit-window.png), the history window
# on a small history with a merge (history-window.png), the progress
# window of a push to a remote that takes its time (progress-window.png), the
# askpass window asking for an ssh key's passphrase (askpass-window.png) and the installation
# assistant of the unzipped package (setup-assistant.png): Ferrovane under Wine at 96 DPI on the
# invisible display, in a copy of the tests' prepared prefix (build/wine-shot, which goes at the
# end). The same commit gives the same pictures, so that `git status` stays clean: the demo
# repository is made the same way each time, the caret does not blink, the main window is taken
# with its lists filled and the progress window at "3 s" with its bar held at one step
# (still.exe), and each picture once two of it in a row are the same.
#   scripts/screenshot.sh                 build and package, then write the pictures into docs/
#   scripts/screenshot.sh --into FOLDER   write them into FOLDER instead, of the build as it is
#                                         (release_screenshots compares two such runs with docs/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FERROVANE_BUILD:-$root/build}
out=$root/docs
state=$build/wine-shot
if [ "${1:-}" = --into ] && [ $# -eq 2 ]; then
  mkdir -p "$2"
  out=$(cd "$2" && pwd)
  state=$out/wine
else
  [ $# -eq 0 ] || { echo "usage: scripts/screenshot.sh [--into FOLDER]" >&2; exit 2; }
  "$root/scripts/install-deps.sh" >/dev/null
  echo "screenshot: building and packaging into $build" >&2
  "$root/scripts/package.sh" >/dev/null
fi

harness=$root/tests/wine/harness.sh
"$harness" setup "$state" "$build/win" "$build/wine/template" >/dev/null
trap '"$harness" end "$state" >/dev/null 2>&1 || true' EXIT
# shellcheck source=/dev/null
source "$state/env.sh"
mkdir -p "$out"
work=$state/shots
rm -rf "$work" && mkdir -p "$work"
still=$build/win/tests/wine/driver/still.exe
# A caret that blinks would be in one picture and not in the next: it stays on.
"$WINE64" reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /t REG_SZ /d -1 /f >/dev/null 2>&1

# The X window whose name matches, once it has appeared (10 s at the most).
wait_for_window() {  # <name pattern> <what to say when it does not>
  local window
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && { echo "$window"; return; }
    sleep 0.1
  done
  echo "screenshot: $2" >&2
  exit 1
}

# Takes the window into <out>/<name> once four pictures 0.3 s apart are the same (a window still
# drawing itself, or the place of a box just gone, would differ), 15 s at the most.
take() {  # <window> <name>
  local previous=$work/previous.png current=$work/current.png same=0
  import -window "$1" "$previous"
  for _ in $(seq 50); do
    sleep 0.3
    import -window "$1" "$current"
    if [ "$(compare -metric AE "$previous" "$current" null: 2>&1)" = 0 ]; then
      same=$((same + 1))
    else
      same=0
    fi
    mv "$current" "$previous"
    if [ "$same" -eq 3 ]; then
      convert "$previous" -strip "$out/$2"
      echo "written: ${out#"$root"/}/$2"
      return
    fi
  done
  echo "screenshot: $2: the window kept changing" >&2
  exit 1
}

# Starts the command, takes its window of that title, drawn again, into <out>/<name>, and ends it.
shoot_window() {  # <title> <name> <what to say when it does not appear> <command...>
  local title=$1 name=$2 missing=$3 window
  shift 3
  "$@" >/dev/null 2>&1 &
  app=$!
  window=$(wait_for_window "$title" "$missing")
  "$WINE64" "$still" redraw "$title"
  take "$window" "$name"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}

# The demo repository, with fixed names, dates and contents.
export GIT_AUTHOR_DATE='2026-01-05T10:00:00+01:00' GIT_COMMITTER_DATE='2026-01-05T10:00:00+01:00'
demo=$state/prefix/drive_c/scratch/demo
rm -rf "$demo" && mkdir -p "$demo/src"
git -C "$demo" init -q -b main
printf 'EnableExplicit\n' >"$demo/src/main.pb"
printf '# Démo\n' >"$demo/README.md"
git -C "$demo" add -A && git -C "$demo" commit -q -m "Premier commit"
git -C "$demo" branch develop
printf 'EnableExplicit\nDebug "Bonjour"\n' >"$demo/src/main.pb"
printf 'Procedure Aide()\nEndProcedure\n' >"$demo/src/aide.pbi"
# The pointer away from where the windows open (the middle), so that no button is hot and no tip
# shows.
xdotool mousemove 1279 1023

"$WINE64" "$build/win/Ferrovane.exe" --repo 'C:\scratch\demo' >/dev/null 2>&1 &
app=$!
window=$(wait_for_window 'Git simplifi' 'the window did not appear')
# The opening done: the two status lines listed, the two branches offered.
"$WINE64" "$still" list 'Ferrovane — Git simplifié pour PureBasic' 2 2
take "$window" main-window.png
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true

# The commit window of "Git - Valider et pousser", on the same two changes.
shoot_window 'Ferrovane — Commit' commit-window.png 'the commit window did not appear' \
  "$WINE64" "$build/win/Ferrovane.exe" --commit "" --ask-message --push --repo 'C:\scratch\demo'

# The history window on a small history of fixed dates: a branch and its merge, the merge's
# details, its file and that file's diff.
story=$state/prefix/drive_c/scratch/histoire
rm -rf "$story" && mkdir -p "$story/src"
git -C "$story" init -q -b main
at() { GIT_AUTHOR_DATE="2026-01-0${1}T${2}:00:00+00:00" GIT_COMMITTER_DATE="2026-01-0${1}T${2}:00:00+00:00" "${@:3}"; }
printf 'EnableExplicit\n' >"$story/src/main.pb"
git -C "$story" add -A && at 5 09 git -C "$story" commit -q -m "Premier commit"
printf 'EnableExplicit\nDebug "Bonjour"\n' >"$story/src/main.pb"
at 5 14 git -C "$story" commit -q -am "Salue l’utilisateur" --author "Zoé Lefèvre <zoe@exemple.fr>"
git -C "$story" checkout -q -b aide
printf 'Procedure Aide()\n  Debug "Aide"\nEndProcedure\n' >"$story/src/aide.pbi"
git -C "$story" add -A && at 6 10 git -C "$story" commit -q -m "Ajoute la procédure d’aide"
git -C "$story" checkout -q main
at 6 16 git -C "$story" merge -q --no-ff aide -m "Merge branch 'aide'"
shoot_window 'Ferrovane — Historique' history-window.png 'the history window did not appear' \
  "$WINE64" "$build/win/Ferrovane.exe" --history --repo 'C:\scratch\histoire'

# A push to a remote whose hook says what it does and then waits: the progress window at "3 s",
# its bar held at its hundredth step. Ending Ferrovane ends the push with it.
remote=$state/prefix/drive_c/scratch/demo-remote.git
rm -rf "$remote" && git init -q --bare -b main "$remote"
printf '#!/bin/sh\necho "Vérification des fichiers du projet…" >&2\nsleep 30\n' >"$remote/hooks/pre-receive"
chmod +x "$remote/hooks/pre-receive"
git -C "$demo" remote add origin ../demo-remote.git
held=
for attempt in 1 2 3; do
  "$WINE64" "$build/win/Ferrovane.exe" --push --repo 'C:\scratch\demo' >/dev/null 2>&1 &
  app=$!
  rm -f "$work/hold.in" "$work/hold.out" && mkfifo "$work/hold.in"
  "$WINE64" "$still" bar 'Git push' 'git push en cours… 3 s' 100 \
    <"$work/hold.in" >"$work/hold.out" &
  holder=$!
  exec 3>"$work/hold.in"
  for _ in $(seq 400); do
    grep -q held "$work/hold.out" 2>/dev/null && break
    running=$(kill -0 "$holder" 2>/dev/null && echo yes || true)
    [ -n "$running" ] || break
    sleep 0.025
  done
  if grep -q held "$work/hold.out" 2>/dev/null; then
    window=$(wait_for_window '^Git push$' 'the progress window did not appear')
    import -window "$window" "$work/progress.png"
  fi
  exec 3>&-
  if wait "$holder"; then held=1; fi
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  [ -z "$held" ] || break
  echo "screenshot: the progress window moved on while it was taken (attempt $attempt); again" >&2
done
[ -n "$held" ] || { echo "screenshot: no still picture of the progress window" >&2; exit 1; }
convert "$work/progress.png" -strip "$out/progress-window.png"
echo "written: ${out#"$root"/}/progress-window.png"

# The askpass window as ssh starts it for the passphrase of a key (the field hidden).
shoot_window 'Ferrovane — Question de git' askpass-window.png 'the askpass window did not appear' \
  env FERROVANE_ASKPASS=1 "$WINE64" "$build/win/Ferrovane.exe" \
  "Enter passphrase for key '/c/Users/moi/.ssh/id_ed25519': "

# The package unzipped where a user would put it, started without parameters; Enter answers the
# question with its first button, Yes.
# The branches window on the demo: main, where it stands, and develop.
shoot_window 'Ferrovane — Branches' branches-window.png 'the branches window did not appear' \
  "$WINE64" "$build/win/Ferrovane.exe" --branches --repo 'C:\scratch\demo'

# A pull that stops on conflicts in two files, then its conflicts window after the pull's box.
conflict=$state/prefix/drive_c/scratch/conflit
rm -rf "$conflict" "$conflict-remote.git" "$conflict-other"
git init -q --bare -b main "$conflict-remote.git"
git -C "$(dirname "$conflict")" clone -q conflit-remote.git conflit 2>/dev/null
printf 'EnableExplicit\nDebug "Bonjour"\n' >"$conflict/main.pb"
printf 'Procedure Aide()\nEndProcedure\n' >"$conflict/aide.pbi"
git -C "$conflict" add -A && git -C "$conflict" commit -q -m "Premier commit" && git -C "$conflict" push -q origin main
git -C "$(dirname "$conflict")" clone -q conflit-remote.git conflit-other
printf 'EnableExplicit\nDebug "Salut"\n' >"$conflict-other/main.pb"
printf 'Procedure Aide()\n  Debug "distante"\nEndProcedure\n' >"$conflict-other/aide.pbi"
git -C "$conflict-other" commit -q -am "Salut" && git -C "$conflict-other" push -q origin main
printf 'EnableExplicit\nDebug "Bonjour à tous"\n' >"$conflict/main.pb"
printf 'Procedure Aide()\n  Debug "locale"\nEndProcedure\n' >"$conflict/aide.pbi"
git -C "$conflict" commit -q -am "Bonjour à tous" && git -C "$conflict" config pull.rebase false
git -C "$conflict" remote set-url origin ../conflit-remote.git
"$WINE64" "$build/win/Ferrovane.exe" --pull --repo 'C:\scratch\conflit' >/dev/null 2>&1 &
app=$!
box=$(wait_for_window '^Git pull$' 'the pull did not stop on conflicts')
sleep 0.5
xdotool windowfocus --sync "$box" key Return
xdotool mousemove 1279 1023
window=$(wait_for_window 'Ferrovane — Conflits' 'the conflicts window did not appear')
"$WINE64" "$still" redraw 'Ferrovane — Conflits'
take "$window" conflicts-window.png
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true

version=$(sed -n 's/^project(Ferrovane VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
tools=$state/prefix/drive_c/Outils
rm -rf "$tools" && mkdir -p "$tools"
unzip -q "$root/dist/Ferrovane-$version.zip" -d "$tools"
(cd "$tools/Ferrovane" && exec "$WINE64" 'C:\Outils\Ferrovane\Ferrovane.exe' >/dev/null 2>&1) &
app=$!
question=$(wait_for_window '^Ferrovane$' 'the question did not appear')
sleep 0.5
xdotool windowfocus --sync "$question" key Return
# Each session's display starts with the pointer in its middle, where the assistant opens: away
# from it, so that no tool tip shows.
xdotool mousemove 1279 1023
window=$(wait_for_window 'Assistant d' 'the assistant did not appear')
# The question gone, and the assistant drawn again where it stood.
for _ in $(seq 100); do
  [ -z "$(xdotool search --onlyvisible --name '^Ferrovane$' 2>/dev/null || true)" ] && break
  sleep 0.1
done
"$WINE64" "$still" redraw 'Ferrovane — Assistant d’installation IDE'
take "$window" setup-assistant.png
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
