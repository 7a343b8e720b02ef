#!/usr/bin/env bash
# Installs the packages the package test built with apt-get, plays the installed game on the virtual
# display as a player would (its data from /usr/share/games/fukami, the font from fonts-vlgothic, the
# player's files in the XDG folders), runs the packages' own tests (debian/tests) on them, then purges
# them: nothing of theirs may be left in /usr or /etc, and the player's own files stay. It changes the
# system, so it runs only as root (CI does), and never where the game is installed already.
# Usage: install_test.sh <folder of the packages>   (QUILLON_SOURCE_DIR names the repository)
set -euo pipefail
packages=$(cd "$1" && pwd -P)
source_dir=${QUILLON_SOURCE_DIR:?}
source "$source_dir/tests/e2e/harness.sh"
skip() {
    echo "skipped: $1"
    exit 77
}

begin "only as root, on a system without the game"
[ "$(id -u)" -eq 0 ] || skip "installing packages takes root"
for package in fukami fukami-data; do
    case $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) in
        '' | *not-installed) ;;
        *) skip "$package is on this system already, and purging it is not this test's to do" ;;
    esac
done
debs=("$packages"/fukami_*.deb "$packages"/fukami-data_*.deb)
for deb in "${debs[@]}"; do [ -f "$deb" ] || fail "no $deb: the package test leaves the packages there"; done

# Every path under /usr and /etc. The caches that the triggers of other packages rebuild
# (desktop-file-utils' MIME types, the icon theme's) are theirs, not the game's.
snapshot() {
    find /usr /etc -xdev \( -path /usr/share/applications/mimeinfo.cache -o -name icon-theme.cache \) -prune -o -print |
        sort
}
snapshot >"$tmp/before"

begin "apt-get install"
purge() { DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq fukami fukami-data >"$tmp/purge.log" 2>&1; }
trap 'purge || true; cleanup' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${debs[@]}" >"$tmp/install.log" 2>&1 ||
    fail "apt-get install: $(cat "$tmp/install.log")"
[ -x /usr/games/fukami ] || fail "no program /usr/games/fukami"

begin "the installed game opens its window"
home=$tmp/home
mkdir "$home"
game_stderr=$tmp/game.err
start_game_window /usr/games/fukami -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u FUKAMI_RES_DIR HOME="$home"
# The game opens the font by its name in /usr/share/games/fukami/font/, whose link leads here.
expect_open /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf "the font of fonts-vlgothic"

begin "a choice made in the game is kept in the XDG config folder"
# Keys are read once a frame: M stays down long enough for a frame to see it.
window=$(xdotool search --pid "$game_pid" | head -n 1)
xdotool keydown --window "$window" m
sleep 0.2
xdotool keyup --window "$window" m
for _ in $(seq 50); do
    [ -f "$home/.config/fukami/settings.txt" ] && break
    sleep 0.1
done
[ "$(cat "$home/.config/fukami/settings.txt" 2>/dev/null)" = 'mute = on' ] ||
    fail "M did not write mute = on in ~/.config/fukami/settings.txt: $(cd "$home" && find . -mindepth 1)"
end_game_with_sigterm
[ -f "$home/.local/share/fukami/replays/last.rep" ] || fail "the game's recording is not in ~/.local/share/fukami/replays"
links=$(find "$home" -type l)
[ -z "$links" ] || fail "links in the home folder: $links"

# As autopkgtest runs them: from the source tree, each with a scratch folder of its own.
tests=$(sed -n 's/^Tests: *//p' "$source_dir/debian/tests/control" | tr -s ', ' '\n' | sed '/^$/d')
[ -n "$tests" ] || fail "debian/tests/control names no tests"
for name in $tests; do
    begin "debian/tests/$name on the installed packages"
    mkdir "$tmp/autopkgtest-$name"
    (cd "$source_dir" && AUTOPKGTEST_TMP="$tmp/autopkgtest-$name" "debian/tests/$name") >"$tmp/$name.log" 2>&1 ||
        fail "debian/tests/$name: $(cat "$tmp/$name.log")"
    cat "$tmp/$name.log"
done

begin "apt-get purge leaves nothing in /usr or /etc, and the player's files"
purge || fail "apt-get purge: $(cat "$tmp/purge.log")"
trap cleanup EXIT
snapshot >"$tmp/after"
diff "$tmp/before" "$tmp/after" >"$tmp/left.diff" || fail "the system differs (< before, > after): $(cat "$tmp/left.diff")"
[ "$(cat "$home/.config/fukami/settings.txt")" = 'mute = on' ] || fail "the player's settings are gone"
[ -f "$home/.local/share/fukami/replays/last.rep" ] || fail "the player's recording is gone"
echo "all steps passed"
