#!/usr/bin/env bash
# Installs, with apt-get, every Debian package that building and testing Ferrovane needs.
# Packages already present are skipped; nothing else on the machine is touched.
set -euo pipefail

packages=(
  cmake ninja-build g++ make
  libgtest-dev googletest
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine64 wine fonts-wine
  xvfb xauth x11-utils imagemagick xdotool
  git time
  # The release: theme pictures, their rendering, the icon file, the theme check, the package
  # test's listing.
  tango-icon-theme librsvg2-bin icoutils python3 zip unzip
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
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
