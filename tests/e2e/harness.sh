# shellcheck shell=bash
# What the end-to-end shell tests share: a scratch folder removed at exit, named steps that a failure
# names, and the real game, as packaged or installed, started until its window is on the virtual
# display. Sourced after "set -euo pipefail"; sets tmp to the scratch folder.

tmp=$(mktemp -d)
tmp=$(cd "$tmp" && pwd -P)
game_pid=
cleanup() {
    if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null || true; fi
    rm -rf "$tmp"
}
trap cleanup EXIT

step=
begin() {
    step=$1
    echo "== $step"
}
fail() {
    echo "FAILED in step \"$step\": $1" >&2
    exit 1
}

# start_game_window <program> <environment assignments...>: sets game_pid once the window is there.
# The game's standard error goes to the file game_stderr names, when set.
start_game_window() {
    local program=$1
    shift
    [ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run under xvfb-run"
    env "$@" SDL_AUDIODRIVER=dummy "$program" 2>"${game_stderr:-/dev/stderr}" &
    game_pid=$!
    local window="" status=0
    for _ in $(seq 300); do
        kill -0 "$game_pid" 2>/dev/null || break
        window=$(xdotool search --pid "$game_pid" 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && return 0
        sleep 0.1
    done
    if kill -0 "$game_pid" 2>/dev/null; then fail "no window after 30 s"; fi
    wait "$game_pid" || status=$?
    game_pid=
    fail "the game ended with status $status before opening a window"
}

# expect_open <file> <what>: the running game holds the file open within 10 s (the window opens
# before the font does), or the test fails naming what it holds.
expect_open() {
    local held=""
    for _ in $(seq 100); do
        held=$(for fd in "/proc/$game_pid/fd/"*; do readlink "$fd" || true; done)
        grep -qxF "$1" <<<"$held" && return 0
        sleep 0.1
    done
    fail "the game did not open $2 ($1); it holds: $held"
}

# end_game_with_sigterm: asks the running game to quit as a desktop does and expects status 0.
end_game_with_sigterm() {
    local status=0
    kill -TERM "$game_pid"
    wait "$game_pid" || status=$?
    game_pid=
    [ "$status" -eq 0 ] || fail "the game ended with status $status"
}
