#!/usr/bin/env bash
# Plays the game end to end (the play test, on a virtual X server of its own) and keeps three of its
# screenshots for the README in docs/screenshots/: title.png, play.png and end.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLON_BUILD_DIR:-$root/build}
"$root/scripts/deps.sh" test
QUILLON_BUILD_DIR=$build "$root/scripts/build.sh" -DQUILLON_TESTS=ON
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
(cd "$build/run" &&
  SDL_AUDIODRIVER=dummy QUILLON_SOURCE_DIR=$root QUILLON_BINARY=$build/fukami QUILLON_SCREENSHOT_DIR=$shots \
    "$build/tests/test_e2e" --gtest_filter='PlaySession.*')
mkdir -p "$root/docs/screenshots"
for name in title play end; do cp "$shots/$name.png" "$root/docs/screenshots/$name.png"; done
echo "docs/screenshots: title.png play.png end.png" >&2
