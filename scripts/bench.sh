#!/usr/bin/env bash
# Builds the benchmarks and runs them on a virtual display with Mesa's software renderer, then prints
# the figures as a markdown table: the drawing figures for the old path (actor by actor, glyph by
# glyph) and the batched one beside it, measured side by side. Extra arguments go to the Google Benchmark program
# (e.g. --benchmark_filter=Update).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
build=${QUILLON_BUILD_DIR:-$root/build}
QUILLON_BUILD_DIR=$build "$root/scripts/build.sh" -DQUILLON_BENCH=ON >/dev/null
export SDL_AUDIODRIVER=dummy
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir -p "$out/fb"
# A screen of its own, kept in a file (-fbdir) for the start-up probe, black until the game draws.
xvfb=(xvfb-run -a -s "-screen 0 640x480x24 -fbdir $out/fb -br -noreset")
cd "$build/run"
echo "== start-up (the real binary, 10 runs)" >&2
"${xvfb[@]}" "$build/bench/startup_bench" "$build/fukami" "$out/fb" 10 | tee "$out/startup.txt" >&2
echo "== Google Benchmark cases" >&2
load=$(cut -d' ' -f1-3 /proc/loadavg)
# A screen large enough for the doubled window.
xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" "$build/bench/quillon_bench" --benchmark_out="$out/bench.json" --benchmark_out_format=json \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@" >&2
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
/usr/bin/python3 - "$out/bench.json" "$out/startup.txt" "$load" "$load_after" <<'PY'
import json, re, subprocess, sys
bench = json.load(open(sys.argv[1]))
startup = open(sys.argv[2]).read()
load_before, load_after = sys.argv[3], sys.argv[4]
cpu = next((l.split(':', 1)[1].strip() for l in open('/proc/cpuinfo') if l.startswith('model name')), '?')
cores = subprocess.run(['nproc'], capture_output=True, text=True).stdout.strip()
try:
    renderer = subprocess.run(['glxinfo', '-B'], capture_output=True, text=True).stdout
    renderer = re.search(r'OpenGL renderer string: (.*)', renderer).group(1)
except Exception:
    renderer = 'Mesa llvmpipe'
print(f'Machine: {cores} cores, {cpu}; renderer on the virtual display: {renderer}')
print(f'Load average (1, 5, 15 min): {load_before} before the cases, {load_after} after\n')
# Old path: actor by actor and glyph by glyph; new path: the batched drawing the game uses. Both are
# measured in the same run, frame by frame in alternating order; the ratio is the median of the
# per-frame ratios new / old.
print('| Measure | Old path | New path | New / old | Goal |')
print('|---|---|---|---|---|')
goals = {'BM_UpdateFloorOne': '≤ 50 µs', 'BM_UpdateWorstCase': '≤ 1 ms',
         'BM_FrameFloorOne': '≤ 1.5 ms', 'BM_FrameWorstCase': '≤ 8.3 ms',
         'BM_PathsFloorOne': '≤ 0.8x, ≤ 1.5 ms', 'BM_PathsWorstCase': '≤ 0.55x, ≤ 8.3 ms, CPU ≤ 3 ms',
         'BM_PathsActorList': '≤ 16.7 ms (60 fps)', 'BM_DrawScoreLine': '≤ 34 µs',
         'BM_DrawScoreLineInFrame': '≤ 34 µs'}
def ms(us):
    return f'{us / 1000:.3g} ms' if us >= 1000 else f'{us:.3g} µs'
for b in bench['benchmarks']:
    if b.get('aggregate_name') != 'median':
        continue
    name = b['run_name'].split('/')[0]
    unit = b.get('time_unit', 'ns')
    goal = goals.get(name, '')
    if 'old_us' in b:
        cpu = lambda key: f' (CPU {ms(b[key])})' if key in b else ''
        p99 = f', 99th pct {ms(b["new_p99_us"])}' if 'new_p99_us' in b else ''
        if 'new_unfilled_us' in b:
            p99 += f', {ms(b["new_unfilled_us"])} with a 1-pixel scissor'
        print(f'| {name} | {ms(b["old_us"])}{cpu("old_cpu_us")} | {ms(b["new_us"])}{cpu("new_cpu_us")}{p99} | '
              f'{b["ratio"]:.2f} | {goal} |')
        continue
    extra = {k: v for k, v in b.items() if k.endswith(('_us', '_ms', '_fps'))}
    if extra:
        def show(key, value):
            label, unit = key.rsplit('_', 1)
            if unit == 'us':
                value, unit = value / 1000, 'ms'
            return f'{label.replace("_", " ")} {value:.3g} {unit}'
        shown = ', '.join(show(k, v) for k, v in extra.items())
    else:
        shown = f'{b["real_time"]:.3g} {unit.replace("us", "µs")} (CPU {b["cpu_time"]:.3g})'
    print(f'| {name} | | {shown} | | {goal} |')
m = re.search(r'first=([\d.]+) median=([\d.]+) max=([\d.]+) runs=(\d+)', startup)
if m:
    print(f'| Start-up to the first frame on screen | | median {m.group(2)} ms, max {m.group(3)} ms, first run {m.group(1)} ms ({m.group(4)} runs) | | ≤ 500 ms |')
PY
