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

if ! cd -- "${cwd[0]}" 2>"$d/err"; then
  : >"$d/out"
  code=128
elif [ -e "$d/in" ]; then
  env -i -- "${envs[@]}" "${machine[@]}" /usr/bin/git "${args[@]}" < <(follow_input) >"$d/out" 2>"$d/err"
  code=$?
  kill "$!" 2>/dev/null
else
  env -i -- "${envs[@]}" "${machine[@]}" /usr/bin/git "${args[@]}" </dev/null >"$d/out" 2>"$d/err"
  code=$?
fi
echo "$code" >"$d/code"
