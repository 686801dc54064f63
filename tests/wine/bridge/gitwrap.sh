#!/bin/bash
# Linux half of the git bridge (git.exe): runs git for one call whose folder is $1. The bridge
# cannot wait for a Linux child, so it waits for "code": written last, by one write that ends
# in a newline (cheaper than a rename, which costs a process).
d=$1
mapfile -d '' -t cwd <"$d/cwd"
mapfile -d '' -t envs <"$d/env"
mapfile -d '' -t args <"$d/args"
if cd -- "${cwd[0]}" 2>"$d/err"; then
  env -i -- "${envs[@]}" /usr/bin/git "${args[@]}" </dev/null >"$d/out" 2>"$d/err"
  code=$?
else
  : >"$d/out"
  code=128
fi
echo "$code" >"$d/code"
