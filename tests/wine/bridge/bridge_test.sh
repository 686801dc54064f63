#!/usr/bin/env bash
# shellcheck disable=SC1003  # backslashes that end quoted arguments are wanted
# What a Windows program gets from the git bridge, checked through the harness like the suites.
#   bridge_test.sh <harness.sh> <state-dir>     (in a session: harness.sh suite or setup)
set -euo pipefail
harness=$1
state=$(cd "$2" && pwd -P)
# shellcheck source=/dev/null
source "$state/env.sh"  # the private git configuration for the fixtures made here

GIT='C:\Program Files\Git\cmd\git.exe'
log="$state/prefix/drive_c/Program Files/Git/cmd/calls.log"
repo=$state/prefix/drive_c/scratch/bridge-test  # C:\scratch\bridge-test
zrepo=$state/bridge-test-z                      # outside the prefix: a Z: path
tmp=$(mktemp -d "$state/bridge-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
rm -rf "$repo" "$zrepo"
git init -q "$repo" && mkdir "$repo/sub" && git init -q "$zrepo"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
bridge() { "$harness" run "$state" "$GIT" "$@"; }
expect_file() {  # <what> <file> <printf format of the expected bytes>
  # shellcheck disable=SC2059
  printf "$3" | cmp -s - "$2" || fail "$1: got $(od -An -c "$2" | tr -s ' \n' ' ')"
}

code=0
bridge -c "alias.e=!printf 'oops\n' >&2; exit 3" e >"$tmp/out" 2>"$tmp/err" || code=$?
[ "$code" -eq 3 ] || fail "exit code: got $code, expected 3"
expect_file "stderr" "$tmp/err" 'oops\n'
expect_file "stdout of a failing call" "$tmp/out" ''

bridge -c "alias.x=!printf 'a\r\n\nb\377'" x >"$tmp/out" 2>"$tmp/err"
expect_file "stdout with CR, empty line, non-UTF-8 byte" "$tmp/out" 'a\r\n\nb\377'
expect_file "stderr of a quiet call" "$tmp/err" ''

bridge -c 'alias.p=!printf "[%s]\n"' p 'a b' 'say "hi"' 'tab	x' 'back\slash\' 'ünï' '' >"$tmp/out"
expect_file "arguments" "$tmp/out" '[a b]\n[say "hi"]\n[tab\tx]\n[back\\slash\\]\n[ünï]\n[]\n'

bridge -c 'alias.p=!printf "[%s]\n"' p '*' '?.txt' >"$tmp/out"
expect_file "wildcards are not expanded" "$tmp/out" '[*]\n[?.txt]\n'

printf 'through a pipe\n' | bridge -c 'alias.c=!cat' c >"$tmp/out"
expect_file "a pipe on standard input" "$tmp/out" 'through a pipe\n'
bridge -c 'alias.c=!cat' c </dev/null >"$tmp/out"
expect_file "no pipe on standard input" "$tmp/out" ''

(cd "$repo/sub" && bridge rev-parse --show-prefix) >"$tmp/out"
expect_file "working folder" "$tmp/out" 'sub/\n'
(cd "$repo/sub" && bridge rev-parse --show-toplevel) >"$tmp/out"
expect_file "top level on C:" "$tmp/out" 'C:/scratch/bridge-test\n'
(cd "$zrepo" && bridge rev-parse --show-toplevel) >"$tmp/out"
expect_file "top level on Z:" "$tmp/out" "Z:$zrepo\\n"

before=$(wc -l <"$log")
(cd "$repo/sub" && GIT_TERMINAL_PROMPT=0 GCM_MODAL_PARENTHWND=4242 bridge -c 'user.note=a	b\' rev-parse --show-prefix) \
  >/dev/null
[ "$(wc -l <"$log")" -eq $((before + 1)) ] || fail "calls.log: not one new line"
# Fields: folder, GIT_TERMINAL_PROMPT, GCM_MODAL_PARENTHWND, raw argument text, arguments; \ and
# TAB escaped.
printf '%s\t' 'C:\\scratch\\bridge-test\\sub' 0 4242 '-c "user.note=a\tb\\\\" rev-parse --show-prefix' \
  -c 'user.note=a\tb\\' rev-parse >"$tmp/want"
printf '%s\n' --show-prefix >>"$tmp/want"
tail -n 1 "$log" >"$tmp/got"
cmp -s "$tmp/want" "$tmp/got" ||
  fail "calls.log record: got $(cat "$tmp/got"), expected $(cat "$tmp/want")"

[ -z "$(ls -A "$state/bridge/calls")" ] || fail "per-call folders left in $state/bridge/calls"

[ "$failures" -eq 0 ] || exit 1
echo "bridge: all checks passed"
