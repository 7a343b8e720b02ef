#!/usr/bin/env bash
# The browser build's test: builds it (scripts/web.sh), verifies the golden recordings with the wasm
# build under node (the same lines as the desktop's), then drives the page in headless Chromium
# (web/test/pagetest.js) against the desktop build's frame of the title. Installs what is missing.
# The desktop build is $QUILLON_BUILD_DIR (build/), built when it has no program yet.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=${QUILLON_WEB_BUILD_DIR:-$root/build-web}
desktop=${QUILLON_BUILD_DIR:-$root/build}
"$root/scripts/deps.sh" web-test
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" "$0" "$@"
fi
stamp() { echo "== $(date +%T) $*" >&2; }

stamp "browser build ($web)"
QUILLON_WEB_BUILD_DIR=$web "$root/scripts/web.sh" --build-only
[ -x "$desktop/fukami" ] || QUILLON_BUILD_DIR=$desktop "$root/scripts/build.sh" >/dev/null

# The page's driver from npm, kept in the build folder.
driver=$web/driver
if [ ! -d "$driver/node_modules/puppeteer-core" ]; then
  mkdir -p "$driver"
  (cd "$driver" && npm install --no-audit --no-fund --silent --no-save puppeteer-core@24 >/dev/null)
fi

passed=0 failed=0
stamp "golden recordings verified in the wasm build under node"
mkdir -p "$web/run"
for recording in "$root"/tests/replays/*.rep; do
  expected=$(cat "${recording%.rep}.expected")
  got=$(cd "$web/run" && node --no-experimental-fetch ../fukami-node.js --verify "$recording" 2>/dev/null) || true
  if [ "$got" = "$expected" ]; then
    passed=$((passed + 1)); echo "PASS $(basename "$recording") under node: $got"
  else
    failed=$((failed + 1)); note=
    [ "${got% state *}" = "${expected% state *}" ] && note=" (only the state hash differs)"
    echo "FAIL $(basename "$recording") under node: got \"$got\", expected \"$expected\"$note"
  fi
done

stamp "the page in headless Chromium"
scratch=$(mktemp -d)
server=
cleanup() { [ -z "$server" ] || kill "$server" 2>/dev/null || true; rm -rf "$scratch"; }
trap cleanup EXIT
# The desktop's title frame, in a folder of its own beside the resources.
mkdir -p "$scratch/run"
ln -s "$root/res" "$scratch/res"
(cd "$scratch/run" && SDL_AUDIODRIVER=dummy "$desktop/fukami" --lang en --screenshot 120 "$scratch/title.bmp" \
  >/dev/null 2>&1 & pid=$!; for _ in $(seq 200); do [ -s "$scratch/title.bmp" ] && sleep 0.2 && break; sleep 0.1; done
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true)
[ -s "$scratch/title.bmp" ] || { echo "FAIL the desktop build wrote no title frame"; exit 1; }
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 "$root/web/serve.py" "$web" "$port" & server=$!
for _ in $(seq 50); do python3 -c "import socket; socket.create_connection(('127.0.0.1', $port))" 2>/dev/null && break; sleep 0.1; done
set +e
node "$root/web/test/pagetest.js" "http://127.0.0.1:$port/" "$scratch/title.bmp" "$root/tests/replays" "$driver" \
  "$scratch/page.rep" | tee "$scratch/page.txt" | grep -v '^[0-9]* passed, [0-9]* failed$'
set -e
line=$(grep '^[0-9]* passed, [0-9]* failed$' "$scratch/page.txt" || echo "0 passed, 1 failed")
passed=$((passed + ${line%% *}))
failed=$((failed + $(echo "$line" | sed 's/.* \([0-9]*\) failed/\1/')))

# The game recorded in the page, verified by the desktop build to the page's own line.
page_line=$(cat "$scratch/page.line" 2>/dev/null || true)
desktop_line=$(cd "$scratch/run" && "$desktop/fukami" --verify "$scratch/page.rep" 2>&1) || true
if [ -n "$page_line" ] && [ "$desktop_line" = "$page_line" ]; then
  passed=$((passed + 1)); echo "PASS the page's recording verifies on the desktop: $desktop_line"
else
  failed=$((failed + 1)); echo "FAIL the page's recording verifies on the desktop: got \"$desktop_line\", the page's \"$page_line\""
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
