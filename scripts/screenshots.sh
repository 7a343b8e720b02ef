#!/usr/bin/env bash
# Plays the game end to end (the play tests, on a virtual X server of their own) and keeps some of their
# screenshots for the README in docs/screenshots/: title, play, paused and end in Japanese, and the
# English title-en, paused-en and end-en.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLON_BUILD_DIR:-$root/build}
"$root/scripts/deps.sh" test
QUILLON_BUILD_DIR=$build "$root/scripts/build.sh" -DQUILLON_TESTS=ON
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
(cd "$build/run" &&
  SDL_AUDIODRIVER=dummy QUILLON_SOURCE_DIR=$root QUILLON_BINARY=$build/fukami QUILLON_SCREENSHOT_DIR=$shots \
    LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8 \
    "$build/tests/test_e2e" --gtest_filter='PlaySession.*:EnglishPlaySession.*')
mkdir -p "$root/docs/screenshots"
names=(title play paused end title-en paused-en end-en)
for name in "${names[@]}"; do cp "$shots/$name.png" "$root/docs/screenshots/$name.png"; done
echo "docs/screenshots: ${names[*]}" >&2
