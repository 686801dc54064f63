#!/usr/bin/env bash
# Installs, with apt-get, every Debian package that building and testing Ferrovane needs.
# Packages already present are skipped; nothing else on the machine is touched.
set -euo pipefail

packages=(
  # The builds: Ninja drives both; the cross build compiles GoogleTest's sources, which are C as
  # well as C++, and its resources and delay-load libraries need the mingw-w64 binutils.
  cmake ninja-build g++
  libgtest-dev googletest
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  # The Wine suites: wine64 alone (the harness runs /usr/lib/wine/wine64 and its wineserver), the
  # fonts copied into the prefix (Wine's own, and DejaVu Sans for the characters they lack, such
  # as the arrow "→"), the invisible display, the screenshots (import) and the X-side window
  # checks (xdotool, xprop).
  wine64 fonts-wine fonts-dejavu-core
  xvfb x11-utils imagemagick xdotool
  git time
  # The servers of the push and pull suites, on 127.0.0.1 only and started by the tests
  # themselves: sshd with a key protected by a passphrase, and git http-backend behind Python's
  # small http server with basic authentication.
  openssh-server openssh-client
  # The release: theme pictures, their rendering, the icon file and the theme check; the package
  # test unzips the package (CPack writes the zip itself).
  tango-icon-theme librsvg2-bin icoutils python3 unzip
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: run as root (apt-get needs it)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# No service of an installed package starts (openssh-server's sshd would listen on every
# address): the tests start the servers they need themselves.
policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' >"$policy"
  chmod +x "$policy"
  trap 'rm -f "$policy"' EXIT
fi
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
