#!/usr/bin/env bash
# Builds the program other ways and verifies every golden recording in tests/replays/ (and each
# earlier logic version's in tests/replays/v*/) with each build: each must give its expected line,
# state hash included. A game's outcome must not depend on the compiler, the instruction set or the
# processor.
#  - clang for x86-64-v3, so that fused multiply-adds are there to be used (the build's
#    -ffp-contract=off keeps them out of the game's arithmetic);
#  - gcc for x86-64-v3 less FMA (-mno-fma), the instruction set of an AVX2 processor without it,
#    and each source file compiled on its own, not in the layers' batches: every file includes
#    what it uses.
# Each is verified twice: as the C library finds the processor, and with glibc's FMA variants of
# sin, cos and atan2 switched off, as on a processor without FMA. Logic version 2 and later compute
# their trigonometry with util/portablemath and must match everywhere; version 1 used the C
# library's, whose variants differ in a last bit on 210 of the golden games' 158,056 calls, none of
# which reaches their state.
# Usage: scripts/verify-other-build.sh (build folders: $QUILLON_OTHER_BUILD_DIR, default build-clang,
# and the same name with -nofma)
set -euo pipefail
shopt -s nullglob
root=$(cd "$(dirname "$0")/.." && pwd)
base=${QUILLON_OTHER_BUILD_DIR:-$root/build-clang}
march=x86-64-v3
if ! /lib64/ld-linux-x86-64.so.2 --help 2>/dev/null | grep -q 'x86-64-v3 (supported'; then
  # The program could not run here; clang's own code for the baseline is still a second way.
  echo "verify-other-build: this processor has no x86-64-v3, building for x86-64" >&2
  march=x86-64
fi
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

status=0
checked=0
# Usage: verify_with BUILD_DIR C_COMPILER CXX_COMPILER FLAGS [CMAKE OPTIONS...]
verify_with() {
  local build=$1 cc=$2 cxx=$3 flags=$4
  shift 4
  # Only the program, without debugging information: the shortest build that runs --verify.
  CC=$cc CXX=$cxx cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="$flags" \
    -DQUILLON_TESTS=OFF -DQUILLON_BENCH=OFF "$@" >/dev/null
  cmake --build "$build" -j"$jobs" --target fukami
  local recording expected got tunables
  for recording in "$root"/tests/replays/*.rep "$root"/tests/replays/v*/*.rep; do
    expected=$(cat "${recording%.rep}.expected")
    for tunables in "" "glibc.cpu.hwcaps=-AVX2,-FMA,-FMA4"; do
      got=$(cd "$build/run" && GLIBC_TUNABLES=$tunables DISPLAY= SDL_AUDIODRIVER=dummy "$build/fukami" --verify "$recording") || true
      if [ "$got" != "$expected" ]; then
        echo "${recording#"$root"/tests/replays/} ($cxx $flags${tunables:+, $tunables}): expected \"$expected\", got \"$got\"" >&2
        status=1
      fi
      checked=$((checked + 1))
    done
  done
}

verify_with "$base" clang clang++ "-march=$march"
nofma=-mno-fma
[ "$march" = x86-64 ] && nofma=
verify_with "$base-nofma" gcc g++ "-march=$march $nofma" -DQUILLON_UNITY=OFF
echo "verify-other-build: $checked verifications with clang -march=$march and gcc -march=$march $nofma (file by file)" >&2
exit $status
