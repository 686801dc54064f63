#!/usr/bin/env bash
# The servers of the push and pull suite, on 127.0.0.1 only: Debian's sshd with a key protected
# by a passphrase, and git http-backend behind a small http server with basic authentication.
# Started here, in the suite's session, then the command runs, and both are stopped whatever
# happens; then every file of the session is searched for the secrets typed in the tests.
#   servers.sh <state-dir> <command> [args...]
# The driver finds everything in servers.conf (FERROVANE_SERVERS names it, as a Windows path);
# the secrets are in that file only, never in an environment.
set -euo pipefail
state=$(cd "$1" && pwd -P)
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=/dev/null
source "$state/env.sh"
dir=$state/servers
rm -rf "$dir"
mkdir -p "$dir/repos" "$dir/www/cgi"
log=$state/log
# No proxy may take a request of the tests anywhere else.
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY
export no_proxy=127.0.0.1 NO_PROXY=127.0.0.1

passphrase="phrase-$RANDOM$RANDOM-sésame"
password="mot-$RANDOM$RANDOM-passe"
printf '%s\n' "$password" >"$dir/password"

pids=()
stop() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -9 "$pid" 2>/dev/null || true
  done
}
trap stop EXIT

# Waits at most 10 s for a condition.
wait_for() {
  for _ in $(seq 200); do
    if "$@"; then return 0; fi
    sleep 0.05
  done
  return 1
}

# --- ssh: a free loopback port, host key, the user's key with its passphrase in the prefix's
# home (the Linux git's HOME), its known hosts empty.
home=$WINEPREFIX/drive_c/users/root
mkdir -p "$home/.ssh"
rm -f "$home/.ssh/id_ed25519" "$home/.ssh/id_ed25519.pub" "$home/.ssh/known_hosts"
ssh-keygen -q -t ed25519 -N '' -C ferrovane-test-host -f "$dir/host_key"
ssh-keygen -q -t ed25519 -N "$passphrase" -C ferrovane-test-user -f "$home/.ssh/id_ed25519"
cp "$home/.ssh/id_ed25519.pub" "$dir/authorized_keys"
ssh_port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p /run/sshd  # sshd's privilege separation folder
cat >"$dir/sshd_config" <<CONF
ListenAddress 127.0.0.1:$ssh_port
HostKey $dir/host_key
PidFile $dir/sshd.pid
AuthorizedKeysFile $dir/authorized_keys
StrictModes no
PubkeyAuthentication yes
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
UsePAM no
SetEnv GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1
LogLevel VERBOSE
CONF
/usr/sbin/sshd -D -e -f "$dir/sshd_config" 2>"$log/sshd.log" &
pids+=($!)
wait_for bash -c "exec 3<>/dev/tcp/127.0.0.1/$ssh_port" 2>/dev/null || {
  echo "servers: sshd did not start: $(tail -5 "$log/sshd.log")" >&2
  exit 1
}
# The client: that key alone, those known hosts alone, no agent, nothing of the machine's.
cat >"$dir/ssh_config" <<CONF
Host 127.0.0.1
  Port $ssh_port
  User root
  IdentityFile $home/.ssh/id_ed25519
  IdentitiesOnly yes
  IdentityAgent none
  UserKnownHostsFile $home/.ssh/known_hosts
  GlobalKnownHostsFile /dev/null
  StrictHostKeyChecking ask
  PreferredAuthentications publickey
  NumberOfPasswordPrompts 1
  UpdateHostKeys no
CONF
git config --file "$GIT_CONFIG_GLOBAL" core.sshCommand "ssh -F $dir/ssh_config"

# --- http: git http-backend over the repositories, as user ana.
ln -s /usr/lib/git-core/git-http-backend "$dir/www/cgi/git-http-backend"
GIT_PROJECT_ROOT=$dir/repos GIT_HTTP_EXPORT_ALL=1 /usr/bin/python3 "$here/git_http.py" "$dir/http.port" \
  "$dir/www" ana "$dir/password" 2>"$log/http.log" &
pids+=($!)
wait_for test -s "$dir/http.port" || {
  echo "servers: the http server did not start: $(tail -5 "$log/http.log")" >&2
  exit 1
}
http_port=$(cat "$dir/http.port")

git init -q --bare -b main "$dir/repos/ssh.git"
git init -q --bare -b main "$dir/repos/http.git"
git -C "$dir/repos/http.git" config http.receivepack true

windows() { "$WINE64" winepath -w "$1" 2>/dev/null; }
{
  echo "ssh_url=ssh://127.0.0.1:$ssh_port$dir/repos/ssh.git"
  echo "ssh_repo=$(windows "$dir/repos/ssh.git")"
  echo "known_hosts=$(windows "$home/.ssh/known_hosts")"
  echo "key_path=$home/.ssh/id_ed25519"
  echo "http_url=http://127.0.0.1:$http_port/cgi/git-http-backend/http.git"
  echo "http_repo=$(windows "$dir/repos/http.git")"
  echo "http_repo_path=$dir/repos/http.git"
  echo "http_user=ana"
  echo "http_password=$password"
  echo "passphrase=$passphrase"
} >"$dir/servers.conf"
FERROVANE_SERVERS=$(windows "$dir/servers.conf")
export FERROVANE_SERVERS

code=0
"$@" || code=$?
stop
trap - EXIT

# Every file of the session but the one that handed them to the driver: no secret typed into the
# askpass window may be anywhere.
for secret in "$passphrase" "$password"; do
  # The search finds a secret where it is meant to be.
  grep -qrF -- "$secret" "$dir/servers.conf" || { echo "servers: the search for secrets finds nothing" >&2; code=1; }
  if found=$(grep -rlF --exclude=servers.conf --exclude=password -- "$secret" "$state" 2>/dev/null); then
    echo "servers: a secret typed in the tests was written to: $found" >&2
    code=1
  fi
done
exit "$code"
