#!/usr/bin/env bash
# Builds the program a second way, with clang for x86-64-v3 (so that fused multiply-adds are there
# to be used), and verifies every golden recording in tests/replays/ with it: each must give its
# expected line, state hash included. Each is verified a second time with the C library's FMA
# variants of sin, cos and atan2 switched off, as on a processor without FMA. A game's outcome must
# not depend on the compiler, the instruction set or the processor.
# Usage: scripts/verify-other-build.sh (build folder: $QUILLON_OTHER_BUILD_DIR or build-clang)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLON_OTHER_BUILD_DIR:-$root/build-clang}
march=x86-64-v3
if ! /lib64/ld-linux-x86-64.so.2 --help 2>/dev/null | grep -q 'x86-64-v3 (supported'; then
  # The program could not run here; clang's own code for the baseline is still a second way.
  echo "verify-other-build: this processor has no x86-64-v3, building for x86-64" >&2
  march=x86-64
fi
# Only the program, without debugging information: the shortest build that runs --verify.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="-march=$march" \
  -DQUILLON_TESTS=OFF -DQUILLON_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fukami
status=0
checked=0
for recording in "$root"/tests/replays/*.rep; do
  expected=$(cat "${recording%.rep}.expected")
  for tunables in "" "glibc.cpu.hwcaps=-AVX2,-FMA,-FMA4"; do
    got=$(cd "$build/run" && GLIBC_TUNABLES=$tunables DISPLAY= SDL_AUDIODRIVER=dummy "$build/fukami" --verify "$recording") || true
    if [ "$got" != "$expected" ]; then
      echo "$(basename "$recording")${tunables:+ ($tunables)}: expected \"$expected\", got \"$got\"" >&2
      status=1
    fi
    checked=$((checked + 1))
  done
done
echo "verify-other-build: $checked verifications with clang -march=$march" >&2
exit $status
