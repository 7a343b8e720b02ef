#!/usr/bin/env bash
# Installs the Debian packages the game needs that are not there yet; does nothing when all are present.
# Usage: scripts/deps.sh [play|package|test|assets|web|web-test]...  (several: what each needs, in one
#   apt-get run, as the test command asks for all its stages' at its start)
#   package: also what dpkg-buildpackage needs for debian/; assets: only what the generators under
#   assets/ need; web: the browser build's (scripts/web.sh); web-test: its test's (scripts/test-web.sh).
set -euo pipefail
# gettext: msgfmt compiles the translations in po/.
build=(cmake g++ make pkg-config libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev
       libsdl-ttf2.0-dev libsqlite3-dev zlib1g-dev libx11-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri gettext)
# The Debian packages: debhelper (with dpkg-dev, whose dpkg-shlibdeps reads the program with file)
# builds them, with Ninja (ninja-build).
package=(debhelper dpkg-dev file ninja-build)
packages=()
needs() {
  case "$1" in
    play) packages+=("${build[@]}") ;;
    package) needs play; packages+=("${package[@]}") ;;
    # The test suite also checks the packages with lintian, hardening-check (devscripts) and
    # appstreamcli, building them in a copy of the git checkout and running the game with the font of
    # fonts-vlgothic, and the pictures with PIL; its builds are Ninja's too, linked by lld.
    test) needs package
          packages+=(lld googletest libgtest-dev libgmock-dev libbenchmark-dev
                     xvfb xauth xdotool x11-utils sqlite3 clang libclang-rt-14-dev desktop-file-utils
                     libpng-dev python3-pil python3-numpy python3-fonttools man-db lintian appstream devscripts git
                     fonts-vlgothic) ;;
    # Pictures (PIL, numpy, the two fonts drawn into them), the Ogg encoder, the resource database.
    assets) packages+=(python3-pil python3-numpy python3-fonttools fonts-vlgothic fonts-dejavu-core vorbis-tools sqlite3) ;;
    # Debian's WebAssembly toolchain; what unpacks and builds the libraries' Debian sources (dpkg-dev,
    # tcl for SQLite's one-file form); stb_image; msgfmt for the catalogues.
    web) packages+=(emscripten dpkg-dev xz-utils tcl libstb-dev cmake make gettext python3) ;;
    # The browser and npm for its driver (npm only where no node brought one); the desktop build and a
    # virtual display for the frame compared.
    web-test) needs web; needs play; packages+=(chromium xvfb xauth)
              command -v npm >/dev/null || packages+=(npm) ;;
    *) echo "usage: scripts/deps.sh [play|package|test|assets|web|web-test]..." >&2; exit 2 ;;
  esac
}
[ $# -gt 0 ] || set -- play
for mode in "$@"; do needs "$mode"; done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
