# shellcheck shell=bash
# make_history DIR COMMITS: a repository on branch main of COMMITS commits, newest last, each
# with a subject of its own and one file changed, made by one `git fast-import` (seconds for
# 100,000). Sourced by the benchmark scripts, in the session's environment.
make_history() {
  local dir=$1 commits=$2
  rm -rf "$dir"
  mkdir -p "$dir"
  git -C "$dir" init -q -b main
  LC_ALL=C awk -v n="$commits" 'BEGIN {
    for (i = 1; i <= n; i++) {
      msg = "Commit " i " du banc d’essai\n"; body = i "\n"
      printf "commit refs/heads/main\nauthor Zoé Banc <banc@exemple.fr> %d +0000\n", 1700000000 + i
      printf "committer Zoé Banc <banc@exemple.fr> %d +0000\ndata %d\n%s\n", 1700000000 + i, length(msg), msg
      printf "M 100644 inline compteur.txt\ndata %d\n%s\n", length(body), body
    }
  }' | git -C "$dir" fast-import --quiet
}
