#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz and runs each for a bounded time.
# Usage: scripts/fuzz.sh [seconds per target, default 10] [target ...]
# New inputs go to build-fuzz/corpus/<target>; the seeds in fuzz/corpus/<target> are only read.
# A finding is written to build-fuzz/artifacts/ and ends the script with a failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
shift || true
build=${QUILLON_FUZZ_BUILD_DIR:-$root/build-fuzz}
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLON_FUZZ=ON -DQUILLON_SANITIZE=ON -DQUILLON_TESTS=OFF -DQUILLON_BENCH=OFF >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$root"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
mkdir -p "$build/artifacts"
export SDL_AUDIODRIVER=dummy
# Leaks of the X, GL and SDL libraries are theirs (the same suppressions as the sanitizer tests).
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
# Targets that draw open a window; without a display they get a virtual X server of their own.
run=()
if [ -z "${DISPLAY:-}" ]; then run=(xvfb-run -a -s "-screen 0 1600x1200x24 -noreset"); fi
# Each target is one process on one core: as many run at once as there are cores, each for its
# whole time; their lines come in the targets' order.
fuzz_one() {
  local target=$1 log="$build/artifacts/$1.log"
  mkdir -p "$build/corpus/$target"
  # The working directory is build-fuzz/run, beside build-fuzz/res.
  (cd "$build/run" && "${run[@]}" "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
      "$build/corpus/$target" "$root/fuzz/corpus/$target") >"$log" 2>&1
}
status=0
at_once=$(nproc)
for ((first = 0; first < ${#targets[@]}; first += at_once)); do
  batch=("${targets[@]:first:at_once}")
  pids=()
  for target in "${batch[@]}"; do fuzz_one "$target" & pids+=($!); done
  for i in "${!batch[@]}"; do
    target=${batch[$i]}
    log="$build/artifacts/$target.log"
    if wait "${pids[$i]}"; then
      echo "$target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') runs in ${seconds}s, no finding" >&2
    else
      echo "$target: FINDING (log $log)" >&2
      grep -E -A20 'ERROR|SUMMARY|Test unit written' "$log" | head -60 >&2 || tail -40 "$log" >&2
      status=1
    fi
  done
done
exit $status
