#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in bin/ (beside res/, where save.txt is kept).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" play
"$root/scripts/build.sh" -DQUILLON_TESTS=OFF -DQUILLON_BENCH=OFF
mkdir -p "$root/bin"
cd "$root/bin"
exec "${QUILLON_BUILD_DIR:-$root/build}/fukami"
