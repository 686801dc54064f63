#!/usr/bin/env bash
# A private Wine world for the Windows-side tests: its own X display, prefix, home and git.
#   harness.sh setup <state-dir> <win-build-dir> [<template-dir>]
#       start a fresh session (stops an older one); with a template folder, its prefix is a copy
#       of that shared template (made first when missing or stale), else of one of its own
#   harness.sh run   <state-dir> <exe> [args...]   run a Windows program in it
#   harness.sh stop  <state-dir>                   end the session (idempotent)
#   harness.sh end   <state-dir>                   end it and delete its prefix copy (idempotent)
# For suites that run side by side, each in a session of its own made from one shared template:
#   harness.sh template <template-dir>             make the template, or keep it if current
#   harness.sh suite <state-dir> <win-build-dir> <template-dir> <command> [args...]
#       start a session from that template, run the Linux command in its environment, end the
#       session and delete its prefix copy whatever happens; the command's exit code
#   harness.sh stop-all <dir>                      end every session in the folders under <dir>
# A session has one Xvfb and one wineserver: a wineserver must not outlive its X session.
set -euo pipefail

WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Change when the template recipe changes, so that a cached template is rebuilt.
TEMPLATE_RECIPE=2

die() {
  echo "harness: $*" >&2
  exit 1
}

absolute() {
  mkdir -p "$1"
  (cd "$1" && pwd)
}

# The environment of every Wine and git command of a session; also written to env.sh.
session_env() {
  local state=$1
  export HOME=$state/home
  export GIT_CONFIG_NOSYSTEM=1
  export GIT_CONFIG_GLOBAL=$state/home/.gitconfig
  # The prefix lies inside the build tree, which may lie inside a repository (this one): git
  # must not find it above a test folder, as no repository stands above C:\ on Windows.
  export GIT_CEILING_DIRECTORIES=$state/prefix/drive_c
  export WINEARCH=win64
  export WINEDEBUG=-all
  # No Mono/Gecko install prompts, no menu entries written into the home folder.
  export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
  export WINESERVER
  # Wine takes its Unix code page from the locale: UTF-8 keeps non-ASCII paths intact.
  export LC_ALL=C.UTF-8
  unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_RUNTIME_DIR WINEPREFIX
}

# Stops whatever wineserver runs for that prefix; -k lets Wine save the registry (never -k9).
stop_wineserver() {
  [ -d "$1" ] || return 0
  WINEPREFIX=$1 "$WINESERVER" -k >/dev/null 2>&1 || true
  WINEPREFIX=$1 "$WINESERVER" -w >/dev/null 2>&1 || true
}

# A process that ended but is not reaped yet counts as ended: init here reaps after seconds.
running() {
  local state
  read -r _ _ state _ 2>/dev/null <"/proc/$1/stat" || return 1
  [ "$state" != Z ]
}

cmd_stop() {
  [ -d "$1" ] || return 0
  local state
  state=$(absolute "$1")
  session_env "$state"
  stop_wineserver "$state/prefix"
  stop_wineserver "$state/template"
  if mountpoint -q "$state/small-disk" 2>/dev/null; then umount "$state/small-disk" 2>/dev/null || true; fi
  if [ -f "$state/xvfb.pid" ]; then
    local pid
    pid=$(cat "$state/xvfb.pid")
    if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 100); do running "$pid" || break; sleep 0.02; done
      if running "$pid"; then kill -9 "$pid" 2>/dev/null || true; fi
    fi
    rm -f "$state/xvfb.pid"
  fi
  rm -f "$state/env.sh"
}

start_xvfb() {
  local state=$1
  local display_file=$state/log/xvfb.display
  : >"$display_file"
  # Xvfb writes its display number to fd 3 once it accepts clients.
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$display_file" </dev/null >"$state/log/xvfb.log" 2>&1 &
  local pid=$!
  echo "$pid" >"$state/xvfb.pid"
  for _ in $(seq 200); do
    [ -s "$display_file" ] && break
    running "$pid" || die "Xvfb did not start: $(tail -5 "$state/log/xvfb.log")"
    sleep 0.05
  done
  [ -s "$display_file" ] || die "Xvfb gave no display within 10 s"
  DISPLAY=":$(tr -d '\n' <"$display_file")"
  export DISPLAY
}

# Runs a Wine command of the setup with its output in the log; a failure ends the setup.
wine_step() {
  local what=$1
  shift
  echo "== $what" >>"$LOG"
  "$@" </dev/null >>"$LOG" 2>&1 || die "$what failed (exit $?); see $LOG: $(tail -5 "$LOG")"
}

template_stamp() { echo "recipe $TEMPLATE_RECIPE, $("$WINE64" --version)"; }

template_current() {
  [ -f "$1/.ferrovane-template" ] && [ "$(cat "$1/.ferrovane-template")" = "$(template_stamp)" ]
}

# Needs the X session already started: registry edits made without one break later GUI runs.
make_template() {
  local tpl=$1 stamp
  stamp=$(template_stamp)
  template_current "$tpl" && return 0
  rm -rf "$tpl"
  export WINEPREFIX=$tpl
  wine_step "wineboot -i" "$WINE64" wineboot -i
  cp /usr/share/wine/fonts/*.ttf "$tpl/drive_c/windows/Fonts/"
  # Wine's Tahoma, the windows' font, lacks characters that Windows' fonts have ("→" among them):
  # DejaVu Sans stands in for those, as a linked font does on Windows.
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$tpl/drive_c/windows/Fonts/"
  # No window manager on Xvfb: unmanaged windows spare the 2 s wait on every close.
  wine_step "reg add Managed" "$WINE64" reg add 'HKCU\Software\Wine\X11 Driver' \
    /v Managed /t REG_SZ /d N /f
  wine_step "reg add LogPixels" "$WINE64" reg add 'HKCU\Control Panel\Desktop' \
    /v LogPixels /t REG_DWORD /d 96 /f
  wine_step "reg add SystemLink" "$WINE64" reg add \
    'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v Tahoma /t REG_MULTI_SZ /d 'DejaVuSans.ttf,DejaVu Sans' /f
  stop_wineserver "$tpl"
  unset WINEPREFIX
  if ! grep -q '"Managed"="N"' "$tpl/user.reg" ||
    ! grep -q '"LogPixels"=dword:00000060' "$tpl/user.reg"; then
    die "the registry edits of the template were not saved"
  fi
  # Wine links Documents, Desktop, ... to the Unix home; tests must write inside the prefix.
  local link
  while IFS= read -r -d '' link; do
    rm "$link" && mkdir "$link"
  done < <(find "$tpl/drive_c/users" -mindepth 2 -maxdepth 2 -type l -print0)
  echo "$stamp" >"$tpl/.ferrovane-template"
}

# Wine's own programs, libraries and tables are hard-links into the template: nothing writes
# them after wineboot, and copying 700 MB for each of a dozen suites that start together costs
# seconds of disk. Everything else (the registry, .ini files, manifests, the folders tests
# write into) is a real copy, as is every folder.
copy_template() {
  local tpl=$1 prefix=$2 rel
  cp -al "$tpl" "$prefix"
  while IFS= read -r -d '' rel; do
    rm "$prefix/$rel"
    cp -p --reflink=auto "$tpl/$rel" "$prefix/$rel"
  done < <(cd "$tpl" && find . -type f \
    ! -iregex '.*\.\(dll\|exe\|sys\|drv\|ocx\|cpl\|acm\|tlb\|nls\|ttf\|ds\|ax\|com\|msstyles\)' -print0)
}

# A disk of 256 KiB as S: (a tmpfs), for tests of a full disk; only where mounting is allowed,
# and FERROVANE_WINE_SMALL_DISK tells the tests whether there is one.
mount_small_disk() {
  local state=$1 disk=$1/small-disk
  FERROVANE_WINE_SMALL_DISK=
  mkdir -p "$disk"
  if ! mountpoint -q "$disk" && ! mount -t tmpfs -o size=256k,mode=0755 tmpfs "$disk" 2>/dev/null; then
    echo "harness: no small disk (mount not allowed); the full-disk test is skipped" >>"$LOG"
    return 0
  fi
  find "$disk" -mindepth 1 -delete
  ln -sfn "$disk" "$state/prefix/dosdevices/s:"
  FERROVANE_WINE_SMALL_DISK='S:\'
}

install_bridge() {
  local state=$1 exe=$2
  local cmd_dir="$state/prefix/drive_c/Program Files/Git/cmd"
  mkdir -p "$cmd_dir" "$state/bridge/calls"
  cp "$exe" "$cmd_dir/git.exe"
  cp "$HERE/bridge/gitwrap.sh" "$HERE/bridge/askpass.sh" "$state/bridge/"
  # The machine's own git settings, as Git for Windows' installation and the user's profile are on
  # a real machine: Ferrovane hands git none of these variables, the bridge adds them for git.
  printf '%s\0' "GIT_CONFIG_NOSYSTEM=$GIT_CONFIG_NOSYSTEM" "GIT_CONFIG_GLOBAL=$GIT_CONFIG_GLOBAL" \
    "GIT_CEILING_DIRECTORIES=$GIT_CEILING_DIRECTORIES" >"$state/bridge/machine.env"
  echo "$state/bridge" >"$cmd_dir/bridge.conf"
}

write_env() {
  local state=$1 name
  {
    echo "# Written by harness.sh setup; sourced by harness.sh run."
    for name in HOME GIT_CONFIG_NOSYSTEM GIT_CONFIG_GLOBAL GIT_CEILING_DIRECTORIES WINEARCH WINEDEBUG WINEDLLOVERRIDES \
      WINESERVER LC_ALL WINEPREFIX DISPLAY WINE64 FERROVANE_XVFB_PID FERROVANE_WINE_STATE \
      FERROVANE_WINE_SCRATCH FERROVANE_WINE_CALLS_LOG FERROVANE_WINE_SMALL_DISK; do
      printf 'export %s=%q\n' "$name" "${!name}"
    done
    echo "unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_RUNTIME_DIR"
  } >"$state/env.sh"
}

setup_failed() {
  echo "harness: setup failed; stopping its session" >&2
  if [ -n "${SUITE_STATE:-}" ]; then end_suite; else cmd_stop "$SETUP_STATE"; fi
}

# start_session <state> <win-build> <template> make|ready: with "make" the template is made
# (or kept) under the session's display; with "ready" it must be current already, as suites
# that start side by side share it and must not remake it.
start_session() {
  local state win_build=$2 tpl=$3 template_mode=$4 started=$SECONDS
  local bridge_exe=$win_build/tests/wine/bridge/git.exe
  [ -f "$bridge_exe" ] || die "no git bridge at $bridge_exe (build the windows target first)"
  [ -x "$WINE64" ] || die "no $WINE64 (run scripts/install-deps.sh)"
  state=$(absolute "$1")
  if [ "$template_mode" = ready ] && ! template_current "$tpl"; then
    die "no current template in $tpl (harness.sh template makes it)"
  fi
  cmd_stop "$state"
  # A setup that fails leaves nothing running.
  SETUP_STATE=$state
  trap setup_failed EXIT
  rm -rf "${state:?}"/{prefix,home,bridge,log}
  mkdir -p "$state/home" "$state/log"
  LOG=$state/log/setup.log
  session_env "$state"
  git config --file "$GIT_CONFIG_GLOBAL" user.name "Ferrovane Test"
  git config --file "$GIT_CONFIG_GLOBAL" user.email "test@ferrovane.invalid"
  git config --file "$GIT_CONFIG_GLOBAL" init.defaultBranch main
  git config --file "$GIT_CONFIG_GLOBAL" core.autocrlf false
  git config --file "$GIT_CONFIG_GLOBAL" safe.directory '*'

  start_xvfb "$state"
  [ "$template_mode" = make ] && make_template "$tpl"
  copy_template "$tpl" "$state/prefix"
  mkdir -p "$state/prefix/drive_c/scratch"
  mount_small_disk "$state"
  install_bridge "$state" "$bridge_exe"

  export WINEPREFIX=$state/prefix
  # One server for the whole session, in its own session so that no test's kill reaches it.
  wine_step "wineserver -p" setsid "$WINESERVER" -p
  # A first program also starts Wine's services now, with their output in the log.
  wine_step "git bridge" "$WINE64" 'C:\Program Files\Git\cmd\git.exe' --version
  grep -q '^git version' "$LOG" || die "the git bridge gave no version; see $LOG"

  export WINE64 FERROVANE_WINE_STATE=$state FERROVANE_XVFB_PID FERROVANE_WINE_SMALL_DISK
  FERROVANE_XVFB_PID=$(cat "$state/xvfb.pid")
  export FERROVANE_WINE_SCRATCH='C:\scratch'
  export FERROVANE_WINE_CALLS_LOG='C:\Program Files\Git\cmd\calls.log'
  rm -f "$state/prefix/drive_c/Program Files/Git/cmd/calls.log"
  write_env "$state"
  trap - EXIT
  echo "harness: session ready in $state (DISPLAY $DISPLAY, $((SECONDS - started)) s)"
}

# A session started by setup copies the shared template it is given (the one the Wine suites
# use: scripts/run.sh, screenshot.sh, bench.sh and scaling.sh share it, at the cost of the few
# MB that are not hard links), or else keeps a template of its own beside the prefix.
cmd_setup() {
  local state tpl
  state=$(absolute "$1")
  tpl=${3:-${FERROVANE_WINE_TEMPLATE:-}}
  if [ -z "$tpl" ]; then
    start_session "$state" "$2" "$state/template" make
    return
  fi
  cmd_template "$tpl" >/dev/null
  tpl=$(absolute "$tpl")
  # A template of its own that an older setup left there is 700 MB of nothing.
  if [ -d "$state/template" ]; then
    stop_wineserver "$state/template"
    rm -rf "${state:?}/template"
  fi
  start_session "$state" "$2" "$tpl" ready
}

cmd_template() {
  local tpl work
  tpl=$(absolute "$1")
  if template_current "$tpl"; then
    echo "harness: template $tpl is current"
    return 0
  fi
  # The template is made under a display of its own, which ends with it.
  work=$tpl.session
  cmd_stop "$work"
  rm -rf "$work"
  mkdir -p "$work/home" "$work/log"
  LOG=$work/log/setup.log
  session_env "$work"
  TEMPLATE_DIR=$tpl TEMPLATE_WORK=$work
  trap 'echo "harness: the template failed; see $LOG" >&2; stop_wineserver "$TEMPLATE_DIR"; cmd_stop "$TEMPLATE_WORK"' EXIT
  start_xvfb "$work"
  make_template "$tpl"
  cmd_stop "$work"
  trap - EXIT
  rm -rf "$work"
  echo "harness: template ready in $tpl"
}

# The suite's prefix copy goes with its session; FERROVANE_KEEP_PREFIX=1 keeps it to look into.
# (`harness.sh end` does the same for a session of setup.)
end_suite() {
  cmd_stop "$SUITE_STATE"
  if [ "${FERROVANE_KEEP_PREFIX:-}" != 1 ]; then rm -rf "${SUITE_STATE:?}/prefix"; fi
}

cmd_suite() {
  local state win_build=$2 tpl code=0
  state=$(absolute "$1")
  tpl=$(absolute "$3")
  shift 3
  trap 'exit 143' TERM
  trap 'exit 130' INT
  SUITE_STATE=$state
  start_session "$state" "$win_build" "$tpl" ready
  trap end_suite EXIT
  "$@" || code=$?
  # A program that Wine lost during its start prints nothing: the code is then all there is.
  [ "$code" -eq 0 ] || echo "harness: ${1##*/} ended with exit code $code" >&2
  exit "$code"
}

# A safety net after the suites: a suite killed at its timeout never ran its own ending.
cmd_stop_all() {
  local dir=$1 state
  [ -d "$dir" ] || return 0
  for state in "$dir"/*/; do
    state=${state%/}
    [ -f "$state/xvfb.pid" ] || [ -d "$state/prefix" ] || continue
    SUITE_STATE=$state end_suite
  done
}

cmd_run() {
  local state=$1
  shift
  [ -f "$state/env.sh" ] || die "no session in $state (run harness.sh setup first)"
  # shellcheck source=/dev/null
  source "$state/env.sh"
  # Without the session, Wine would start a server and a desktop that outlive the test.
  [ "$(cat "/proc/$FERROVANE_XVFB_PID/comm" 2>/dev/null)" = Xvfb ] ||
    die "the session's Xvfb is gone (run harness.sh setup again)"
  exec "$WINE64" "$@"
}

# Descriptors inherited from the caller (a CTest pipe, say) would stay open in Xvfb, the
# wineserver and Wine's services and desktop, which outlive this script; CTest would wait.
close_inherited_fds() {
  local path fd
  for path in "/proc/$BASHPID/fd/"*; do
    fd=${path##*/}
    if [ "$fd" -gt 2 ] && [ "$fd" -ne 255 ]; then eval "exec $fd>&-" 2>/dev/null || true; fi
  done
}
close_inherited_fds

case "${1:-}" in
  setup)
    [ $# -eq 3 ] || [ $# -eq 4 ] || die "usage: harness.sh setup <state-dir> <win-build-dir> [<template-dir>]"
    shift
    cmd_setup "$@"
    ;;
  run)
    [ $# -ge 3 ] || die "usage: harness.sh run <state-dir> <exe> [args...]"
    shift
    cmd_run "$@"
    ;;
  stop)
    [ $# -eq 2 ] || die "usage: harness.sh stop <state-dir>"
    cmd_stop "$2"
    ;;
  end)
    [ $# -eq 2 ] || die "usage: harness.sh end <state-dir>"
    [ -d "$2" ] || exit 0
    SUITE_STATE=$(absolute "$2") end_suite
    ;;
  template)
    [ $# -eq 2 ] || die "usage: harness.sh template <template-dir>"
    cmd_template "$2"
    ;;
  suite)
    [ $# -ge 5 ] || die "usage: harness.sh suite <state-dir> <win-build-dir> <template-dir> <command> [args...]"
    shift
    cmd_suite "$@"
    ;;
  stop-all)
    [ $# -eq 2 ] || die "usage: harness.sh stop-all <dir>"
    cmd_stop_all "$2"
    ;;
  *) die "usage: harness.sh setup|run|stop|end|template|suite|stop-all ..." ;;
esac
