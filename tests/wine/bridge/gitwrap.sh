#!/bin/bash
# Linux half of the git bridge (git.exe): runs git for one call whose folder is $1. The bridge
# cannot wait for a Linux child, so it waits for "code": written last, by one write that ends
# in a newline (cheaper than a rename, which costs a process).
d=$1
mapfile -d '' -t cwd <"$d/cwd"
mapfile -d '' -t envs <"$d/env"
mapfile -d '' -t args <"$d/args"
# The machine's git settings (harness.sh), over whatever the Windows side passed.
mapfile -d '' -t machine <"$(dirname "$0")/machine.env"

# The bridge's standard input as it arrives in "in", up to "in.end": git waits on it as it
# would wait on the pipe itself.
follow_input() {
  exec 3<"$d/in"
  local ended
  while :; do
    ended=0
    [ -e "$d/in.end" ] && ended=1
    cat <&3
    [ "$ended" = 1 ] && return
    sleep 0.01
  done
}

# The bridge renews the time of "alive" while it waits for git. When it is ended from outside
# it can no longer say so: once the file is a few seconds old, git and everything it started
# (hooks, ssh, helpers), all in git's own session, are ended and the call folder goes.
watch_bridge() {
  local git_pid=$1
  while sleep 0.2; do
    if [ $((EPOCHSECONDS - $(stat -c %Y "$d/alive"))) -ge 3 ]; then
      kill -KILL -- "-$git_pid" 2>/dev/null
      rm -rf -- "$d"
      return
    fi
  done
}

# git in a session of its own, waited for while the bridge is watched.
run_git() {
  setsid env -i -- "${envs[@]}" "${machine[@]}" /usr/bin/git "${args[@]}" <&0 >"$d/out" 2>"$d/err" &
  local git_pid=$!
  watch_bridge "$git_pid" &
  local watcher=$!
  wait "$git_pid" 2>/dev/null  # no word from the shell on a git it has ended
  code=$?
  kill "$watcher" 2>/dev/null
}

# A trusted repository's path, which the bridge gave in its Unix form: git compares it with the
# real path of the repository, not with the form Wine's drive links give.
if [ "${#args[@]}" -eq 5 ] && [ "${args[0]}" = config ] && [ "${args[3]}" = safe.directory ] &&
  [ "${args[4]:0:1}" = / ]; then
  args[4]=$(realpath -m -- "${args[4]}")
fi

if ! cd -- "${cwd[0]}" 2>"$d/err"; then
  : >"$d/out"
  code=128
elif [ -e "$d/in" ]; then
  exec 4< <(follow_input)
  input=$!
  run_git <&4
  kill "$input" 2>/dev/null
else
  run_git </dev/null
fi
[ -d "$d" ] && echo "$code" >"$d/code"
