#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (or $QUILLON_WEB_BUILD_DIR) and serves the page on
# 127.0.0.1 (port $QUILLON_WEB_PORT, 8033 by default). Installs what is missing from Debian's
# packages first; the libraries are compiled from Debian's sources once (web/libraries.sh).
# --build-only builds and stops; extra CMake options may follow.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLON_WEB_BUILD_DIR:-$root/build-web}
serve=1
if [ "${1:-}" = --build-only ]; then serve=0; shift; fi

# Debian's toolchain for WebAssembly, the tools the libraries' sources need to unpack and build,
# stb_image; the browser and node for the tests come with scripts/test-web.sh.
packages=(emscripten dpkg-dev xz-utils tcl libstb-dev cmake make gettext python3)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi
# Emscripten's optimizer runs on Debian's node modules, whichever node comes first.
export NODE_PATH=/usr/share/nodejs

"$root/web/libraries.sh" "$build/deps"
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLON_TESTS=OFF -DQUILLON_BENCH=OFF "$@" >/dev/null
cmake --build "$build" -j"${QUILLON_WEB_JOBS:-$(nproc)}" --target fukami fukami-node >/dev/null

[ "$serve" = 1 ] || exit 0
port=${QUILLON_WEB_PORT:-8033}
echo "The game is at http://127.0.0.1:$port/ (Ctrl+C stops serving it)"
exec python3 "$root/web/serve.py" "$build" "$port"
