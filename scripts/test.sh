#!/usr/bin/env bash
# Installs what is missing, then runs every check in stages, each stamped with its start and its
# duration, and ends with the stages' times:
#   build      the build and the unit tests
#   e2e        the end-to-end and drawing tests: the real program, each test on an X server of its own
#   packages   the Debian packages built once, checked, rebuilt elsewhere and compared (scripts/test-packages.sh)
#   builds     the golden recordings verified by a second and a third build (clang for x86-64-v3, gcc for
#              x86-64-v3 without FMA: scripts/verify-other-build.sh)
#   sanitizer  the tests of the first two stages again under AddressSanitizer + UndefinedBehaviorSanitizer
#   fuzz       each fuzz target for a few seconds
#   web        the browser build, its golden recordings under node and its page in headless Chromium
#              (scripts/test-web.sh)
# QUILLON_QUICK=1 runs the first two stages only; QUILLON_STAGES="NAME ..." the ones named. Without a
# display it starts a virtual X server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLON_BUILD_DIR:-$root/build}
asan_build=${QUILLON_ASAN_BUILD_DIR:-$build-asan}
export SDL_AUDIODRIVER=dummy

# The stages in their order; the quick run stops after the first two. QUILLON_STAGES="sanitizer fuzz"
# runs the stages named, in their order, as after a failure in one (the build folders are kept).
stages=(build e2e packages builds sanitizer fuzz web)
if [ "${QUILLON_QUICK:-0}" = 1 ]; then stages=(build e2e); fi
if [ -n "${QUILLON_STAGES:-}" ]; then
  chosen=()
  for stage in "${stages[@]}"; do
    if [[ " $QUILLON_STAGES " == *" $stage "* ]]; then chosen+=("$stage"); fi
  done
  for stage in $QUILLON_STAGES; do
    if [[ " ${stages[*]} " != *" $stage "* ]]; then
      echo "test.sh: no stage $stage in QUILLON_STAGES (the stages: ${stages[*]})" >&2
      exit 2
    fi
  done
  stages=("${chosen[@]}")
fi

# Before the X server: xvfb-run may be among what is missing. What the browser's stage needs besides
# comes in the same apt-get run.
needs=(test)
if [[ " ${stages[*]} " == *" web "* ]]; then needs+=(web-test); fi
"$root/scripts/deps.sh" "${needs[@]}"
# Every build folder the run makes is Ninja's, which schedules a build's steps better than make (7 s of
# the 70 of the main build on two cores); a folder made before keeps its generator.
export CMAKE_GENERATOR=Ninja
if [ -z "${DISPLAY:-}" ]; then
  # One virtual X server for the whole run.
  exec xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" "$0" "$@"
fi

# The test builds link with LLVM's linker, in under half the time of the GNU one: some fifteen
# programs each.
linker=-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld

stage_build() {
  QUILLON_BUILD_DIR=$build "$root/scripts/build.sh" -DQUILLON_TESTS=ON "$linker" "$@"
  (cd "$build" && ctest --output-on-failure -j"$(nproc)" -LE 'e2e|render')
}

# The end-to-end tests spend much of their time waiting on the program's frames and the X server: they
# run two to a core.
e2e_jobs=$(($(nproc) * 2))

stage_e2e() {
  (cd "$build" && ctest --output-on-failure -j"$e2e_jobs" -L 'e2e|render')
}

stage_packages() {
  fetch_web_sources
  "$root/scripts/test-packages.sh" "$build/packages"
}

stage_builds() {
  QUILLON_OTHER_BUILD_DIR=${QUILLON_OTHER_BUILD_DIR:-$build-clang} "$root/scripts/verify-other-build.sh"
}

stage_sanitizer() {
  QUILLON_BUILD_DIR=$asan_build "$root/scripts/build.sh" -DQUILLON_TESTS=ON -DQUILLON_BENCH=OFF \
    -DQUILLON_SANITIZE=ON "$linker" "$@"
  # Every test in one run, two to a core as the end-to-end tests among them want; each test program
  # carries the sanitizers' options it needs (tests/CMakeLists.txt).
  (cd "$asan_build" && ctest --output-on-failure -j"$e2e_jobs")
}

stage_fuzz() {
  QUILLON_FUZZ_BUILD_DIR=${QUILLON_FUZZ_BUILD_DIR:-$build-fuzz} "$root/scripts/fuzz.sh" "${QUILLON_FUZZ_SECONDS:-10}"
}

# The browser's libraries are compiled from Debian's sources, which take the network and one core
# for half a minute to fetch and ready: with the browser's stage to come, they come beside the package
# checks, whose builds and installs leave a core idle a third of the time.
web_deps=${QUILLON_WEB_BUILD_DIR:-$root/build-web}/deps
sources_pid=
sources_log=$(mktemp)
fetch_web_sources() {
  if [[ " ${stages[*]} " == *" web "* ]]; then
    # A session of its own, whose processes (apt-get, SQLite's configure and make) end together.
    setsid "$root/web/libraries.sh" --sources "$web_deps" >"$sources_log" 2>&1 &
    sources_pid=$!
  fi
}

stage_web() {
  # A fetch that failed is tried again by the stage, which says why if it fails again.
  [ -z "$sources_pid" ] || wait "$sources_pid" || echo "test.sh: fetching the browser's library sources failed; the stage tries again: $(tail -n 5 "$sources_log")" >&2
  sources_pid=
  QUILLON_BUILD_DIR=$build "$root/scripts/test-web.sh"
}

summary=()
current=
started=
report() {
  local status=$?
  if [ -n "$current" ]; then summary+=("$(printf '%-10s %5d s  FAILED' "$current" $((SECONDS - started)))"); fi
  echo "== stage times" >&2
  local line
  for line in "${summary[@]}"; do echo "   $line" >&2; done
  # A run that stopped before the browser's stage leaves no fetch behind.
  if [ -n "$sources_pid" ]; then kill -- -"$sources_pid" 2>/dev/null || true; fi
  rm -f "$sources_log"
  exit $status
}
trap report EXIT
begun=$SECONDS
for current in "${stages[@]}"; do
  echo "== $(date -u +%T) stage $current" >&2
  started=$SECONDS
  "stage_$current" "$@"
  summary+=("$(printf '%-10s %5d s' "$current" $((SECONDS - started)))")
  echo "== $(date -u +%T) stage $current done in $((SECONDS - started)) s" >&2
done
current=
summary+=("$(printf '%-10s %5d s' all $((SECONDS - begun)))")
