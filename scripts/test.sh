#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then verifies the golden recordings with a
# second and a third build (clang for x86-64-v3, gcc for x86-64-v3 without FMA: scripts/verify-other-build.sh);
# then the same tests and the soak under AddressSanitizer + UndefinedBehaviorSanitizer, then each fuzz
# target for a few seconds, then the browser build in headless Chromium (scripts/test-web.sh).
# Without a display it starts a virtual X server.
# QUILLON_QUICK=1 runs the first pass only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
build=${QUILLON_BUILD_DIR:-$root/build}
asan_build=${QUILLON_ASAN_BUILD_DIR:-$build-asan}
export SDL_AUDIODRIVER=dummy

if [ -z "${DISPLAY:-}" ]; then
  # One virtual X server for the whole run.
  exec xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" "$0" "$@"
fi

stamp() { echo "== $(date +%T) $*" >&2; }

stamp "build and test ($build)"
QUILLON_BUILD_DIR=$build "$root/scripts/build.sh" -DQUILLON_TESTS=ON "$@"
(cd "$build" && ctest --output-on-failure -j"$(nproc)")

if [ "${QUILLON_QUICK:-0}" = 1 ]; then exit 0; fi

stamp "golden recordings verified by other builds (clang for x86-64-v3, gcc for x86-64-v3 without FMA)"
QUILLON_OTHER_BUILD_DIR=${QUILLON_OTHER_BUILD_DIR:-$build-clang} "$root/scripts/verify-other-build.sh"

stamp "sanitizer build and test ($asan_build)"
QUILLON_BUILD_DIR=$asan_build "$root/scripts/build.sh" -DQUILLON_TESTS=ON -DQUILLON_BENCH=OFF \
  -DQUILLON_SANITIZE=ON "$@"
# Leaks are looked for too; the suppressions name only Mesa's, LLVM's, X's and SDL's libraries.
# The leak check reads the dynamic thread-local blocks the sanitizer notes at each __tls_get_addr;
# only libraries loaded at run time have such blocks (Mesa's driver and its LLVM), and one noted for
# them now and then makes no sense ("DTLS 13 at 0x000000000ac6-0x001800001bc8"), which crashes the
# check at exit ("Tracer caught signal 11"). They are not noted: what those libraries hold is theirs,
# and the program's own thread-locals lie in its static TLS, which is still read.
asan=check_initialization_order=1:strict_init_order=1:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$asan_build" && ASAN_OPTIONS=detect_leaks=1:$asan ctest --output-on-failure -j"$(nproc)" -LE 'e2e|render')
# Mesa's LLVM frees with free() what its allocator took with operator new when the renderer drops a
# compiled shader, which the long drawing tests make it do; that one check is off for them.
(cd "$asan_build" && ASAN_OPTIONS=detect_leaks=1:alloc_dealloc_mismatch=0:$asan ctest --output-on-failure -j"$(nproc)" -L render)
# The end-to-end tests run the real program, whose exit the libraries it unloads (SDL's drivers,
# Mesa's) leave with blocks whose allocation stack names no module: there the leak check at exit is
# off and every other check on. The same code is leak-checked in the test programs above. The
# instrumented program runs a few times slower, which the tests that drive it with timed X input
# feel: a test gets up to three tries.
(cd "$asan_build" && ASAN_OPTIONS=detect_leaks=0:$asan ctest --output-on-failure -j"$(nproc)" -L e2e --repeat until-pass:3)
unset LSAN_OPTIONS UBSAN_OPTIONS

stamp "fuzz targets"
QUILLON_FUZZ_BUILD_DIR=${QUILLON_FUZZ_BUILD_DIR:-$build-fuzz} "$root/scripts/fuzz.sh" "${QUILLON_FUZZ_SECONDS:-10}"

if [ "${QUILLON_QUICK:-0}" != 1 ]; then
  stamp "browser build and its page"
  QUILLON_BUILD_DIR=$build "$root/scripts/test-web.sh"
fi
stamp "done"
