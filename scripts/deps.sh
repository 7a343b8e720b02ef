#!/usr/bin/env bash
# Installs the Debian packages the game needs that are not there yet; does nothing when all are present.
# Usage: scripts/deps.sh [play|package|test]   (package: also what cpack -G DEB needs)
set -euo pipefail
mode=${1:-play}
packages=(cmake g++ make pkg-config libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev
          libsdl-ttf2.0-dev libsqlite3-dev zlib1g-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri)
if [ "$mode" = test ]; then
  packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils sqlite3
             clang libclang-rt-14-dev desktop-file-utils libx11-dev libpng-dev python3-pil python3-numpy
             man-db)
fi
# The Debian package: dpkg-shlibdeps (dpkg-dev, which reads the program with file) works out its
# dependencies; the test checks it with lintian and appstreamcli.
if [ "$mode" = package ] || [ "$mode" = test ]; then
  packages+=(dpkg-dev file)
fi
if [ "$mode" = test ]; then
  packages+=(lintian appstream)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
