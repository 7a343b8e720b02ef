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

"$root/scripts/deps.sh" web
# Emscripten's optimizer runs on Debian's node modules, whichever node comes first.
export NODE_PATH=/usr/share/nodejs

"$root/web/libraries.sh" "$build/deps"
# emcmake names the command it runs on standard error; only CMake's own messages are kept.
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUILLON_TESTS=OFF -DQUILLON_BENCH=OFF "$@" \
  2> >(grep -v '^configure: ' >&2) >/dev/null
cmake --build "$build" -j"${QUILLON_WEB_JOBS:-$(nproc)}" --target fukami fukami-node >/dev/null

[ "$serve" = 1 ] || exit 0
port=${QUILLON_WEB_PORT:-8033}
echo "The game is at http://127.0.0.1:$port/ (Ctrl+C stops serving it)"
exec python3 "$root/web/serve.py" "$build" "$port"
