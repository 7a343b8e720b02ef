#!/usr/bin/env bash
# Plays the golden games again and rewrites tests/replays: each recording and the line --verify
# prints for it. Run it after raising the game-logic version (src/quillon/sortie/logicversion.hpp);
# the recordings of an earlier version the program still plays go first to tests/replays/v<version>/,
# which this leaves as they are.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLON_BUILD_DIR:-$root/build}
QUILLON_BUILD_DIR=$build "$root/scripts/build.sh" -DQUILLON_TESTS=ON >/dev/null
cmake --build "$build" --target record_golden_replays fukami -j"$(nproc)" >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/run"
ln -s "$root/res" "$scratch/res"
out=$root/tests/replays
mkdir -p "$out"
rm -f "$out"/*.rep "$out"/*.expected
(cd "$scratch/run" && "$build/tests/record_golden_replays" "$out")
# The expected lines come from the program itself, run where no save.txt or display is.
for rep in "$out"/*.rep; do
  (cd "$scratch/run" && env -u DISPLAY "$build/fukami" --verify "$rep") > "${rep%.rep}.expected"
done
ls -l "$out"
