#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; without a display it starts a virtual X server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
"$root/scripts/build.sh" -DQUILLON_TESTS=ON "$@"
build=${QUILLON_BUILD_DIR:-$root/build}
export SDL_AUDIODRIVER=dummy
cd "$build"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24" ctest --output-on-failure -j"$(nproc)"
fi
exec ctest --output-on-failure -j"$(nproc)"
