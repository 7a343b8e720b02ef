#!/usr/bin/env bash
# The package checks: builds the Debian packages once and checks them (tests/e2e/package_test.sh);
# then, as root only, installs them, plays the installed game and purges it (tests/e2e/install_test.sh),
# while they are built again elsewhere and compared (tests/e2e/reproducible_build_test.sh). They build
# and change more than a test of the build folder should, so ctest leaves them out: scripts/test.sh
# runs this as a stage of its own.
# Usage: scripts/test-packages.sh [folder for the packages, default build/packages] (needs a DISPLAY)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=${1:-$root/build/packages}
version=$(sed -n 's/^project(fukami .*VERSION \([0-9.]*\)).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "test-packages: no version in $root/CMakeLists.txt's project()" >&2; exit 1; }
# The environment of the tests (tests/CMakeLists.txt): the Japanese screens, whatever the machine's language.
export QUILLON_SOURCE_DIR=$root SDL_AUDIODRIVER=dummy LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8
# The game unpacked from the packages writes nothing where it starts; a scratch folder all the same.
run=$(mktemp -d)
second_log=$(mktemp)
trap 'rm -rf "$run" "$second_log"' EXIT
cd "$run"
bash "$root/tests/e2e/package_test.sh" "$output" "$version"
# The second build runs beside the install test, which spends most of its time waiting on apt-get and
# on the game's window; niced, so that the window's waits stay short. Its lines follow the install
# test's.
nice -n 10 bash "$root/tests/e2e/reproducible_build_test.sh" "$output" "$version" >"$second_log" 2>&1 &
second=$!
status=0
bash "$root/tests/e2e/install_test.sh" "$output" || status=$?
second_status=0
wait "$second" || second_status=$?
cat "$second_log"
# 77: not root, or the game is installed already; the install test says which.
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then exit "$status"; fi
exit "$second_status"
