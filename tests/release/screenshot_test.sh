#!/usr/bin/env bash
# The pictures of docs/ are what scripts/screenshot.sh makes of this commit, every time: two runs
# into folders of their own must each give docs/'s pictures byte for byte, so that remaking them
# leaves `git status` clean (and a change to a window that left them stale is caught).
#   screenshot_test.sh <source-dir> <build-dir> <work-dir>
set -euo pipefail
source=$1 work=$3
export FERROVANE_BUILD=$2
pictures=(main-window.png history-window.png progress-window.png askpass-window.png setup-assistant.png
  branches-window.png conflicts-window.png)
rm -rf "$work"
failed=0
for run in 1 2; do
  "$source/scripts/screenshot.sh" --into "$work/$run"
  for p in "${pictures[@]}"; do
    if cmp -s "$work/$run/$p" "$source/docs/$p"; then
      echo "run $run: $p is docs/$p"
    else
      echo "run $run: $p differs from docs/$p ($(compare -metric AE "$work/$run/$p" "$source/docs/$p" null: 2>&1) pixels)"
      failed=1
    fi
  done
done
if [ "$failed" -ne 0 ]; then
  echo "screenshot_test: the pictures are kept in $work; scripts/screenshot.sh remakes docs/" >&2
  exit 1
fi
rm -rf "$work"
echo "screenshot_test: passed"
