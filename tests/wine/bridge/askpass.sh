#!/bin/bash
# SSH_ASKPASS and GIT_ASKPASS of the Linux git and ssh behind the git bridge: the Windows askpass
# program that Ferrovane named (the bridge passes it as FERROVANE_BRIDGE_ASKPASS), run under the
# session's Wine with the prompt as its arguments; its answer and exit code are the program's.
session=$(dirname "$0")/..
# shellcheck source=/dev/null
source "$session/env.sh"
exec "$WINE64" "$FERROVANE_BRIDGE_ASKPASS" "$@"
