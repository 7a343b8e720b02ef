#!/usr/bin/env bash
# The browser build's figures beside the desktop's, on this machine: --verify of each golden
# recording natively and in the wasm build under node (best of 5, and their ratio), a frame of the
# title in headless Chromium and in the desktop program on a virtual display (median, from the end
# of a frame's wait to its swap), the download (program, data and font, as sent and as stored) and
# the time to the title's first frame. Builds what is missing (scripts/test-web.sh's packages).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=${QUILLON_WEB_BUILD_DIR:-$root/build-web}
desktop=${QUILLON_BUILD_DIR:-$root/build}
"$root/scripts/deps.sh" web-test
QUILLON_WEB_BUILD_DIR=$web "$root/scripts/web.sh" --build-only
[ -x "$desktop/fukami" ] || QUILLON_BUILD_DIR=$desktop "$root/scripts/build.sh" >/dev/null
scratch=$(mktemp -d)
server=
cleanup() { [ -z "$server" ] || kill "$server" 2>/dev/null || true; rm -rf "$scratch"; }
trap cleanup EXIT
mkdir -p "$scratch/run" "$web/run"
ln -s "$root/res" "$scratch/res"

best() { # the best wall time of five runs of a command, in milliseconds
  local best=
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s%N); "$@" >/dev/null 2>&1; end=$(date +%s%N)
    local ms=$(((end - start) / 1000000))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}
echo "| recording | desktop --verify | wasm under node | ratio |"
echo "|---|---|---|---|"
total_native=0 total_wasm=0
for recording in "$root"/tests/replays/*.rep; do
  native=$(cd "$scratch/run" && best "$desktop/fukami" --verify "$recording")
  wasm=$(cd "$web/run" && best node --no-experimental-fetch ../fukami-node.js --verify "$recording")
  total_native=$((total_native + native)); total_wasm=$((total_wasm + wasm))
  echo "| $(basename "$recording") | $native ms | $wasm ms | $(python3 -c "print(f'{$wasm / $native:.2f}')") |"
done
startup=$(cd "$web/run" && best node --no-experimental-fetch ../fukami-node.js --version)
echo "| all three | $total_native ms | $total_wasm ms | $(python3 -c "print(f'{$total_wasm / $total_native:.2f}')") |"
echo "| node's start and the program's compilation alone (--version) | | $startup ms | |"
echo

# The desktop's title frames, timed by a preloaded wrapper of SDL's swap and delay.
gcc -shared -fPIC -O2 -Wall -Wextra "$root/web/test/frametimes.c" -o "$scratch/frametimes.so" \
  $(pkg-config --cflags sdl) -ldl
run_display() { if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" "$@"; fi; }
(cd "$scratch/run" && SDL_AUDIODRIVER=dummy LD_PRELOAD=$scratch/frametimes.so run_display "$desktop/fukami" --lang en 2>&1 |
  grep '^desktop frame' || true)
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 "$root/web/serve.py" "$web" "$port" & server=$!
sleep 0.5
driver=$web/driver
if [ ! -d "$driver/node_modules/puppeteer-core" ]; then
  mkdir -p "$driver"
  (cd "$driver" && npm install --no-audit --no-fund --silent --no-save puppeteer-core@24 >/dev/null)
fi
node "$root/web/test/pagefigures.js" "http://127.0.0.1:$port/" "$driver"
