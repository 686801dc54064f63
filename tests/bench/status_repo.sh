# Sourced by the scripts that time a status (bench.sh, scaling.sh); needs $state, the Wine
# session whose env.sh gives git its private configuration.
# make_repo <folder> <files>: a repository of that many untracked files, in folders of at most
# 10,000 files each holding one tracked file, so that status lists every file rather than the
# folder alone, as in a project where build output is not ignored.
make_repo() {
  local repo=$1 files=$2 d=0 n
  rm -rf "$repo"
  while [ "$files" -gt 0 ]; do
    n=$((files < 10000 ? files : 10000))
    mkdir -p "$repo/d$d"
    echo tracked >"$repo/d$d/README"
    (cd "$repo/d$d" && seq -f 'f%05g.pb' "$n" | xargs touch)
    files=$((files - n))
    d=$((d + 1))
  done
  (
    # shellcheck source=/dev/null
    source "$state/env.sh"
    cd "$repo"
    git init -q
    git add d*/README
    git commit -q -m "tracked folders"
  )
}
