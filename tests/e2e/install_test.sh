#!/usr/bin/env bash
# Installs the game into a temporary prefix and starts the installed launcher, first with a stand-in
# program that reports where it was started, then the real game on the virtual display.
# Usage: install_test.sh <build folder>   (QUILLON_SOURCE_DIR names the repository)
set -euo pipefail
build=$(cd "$1" && pwd -P)
source_dir=${QUILLON_SOURCE_DIR:?}
source "$source_dir/tests/e2e/harness.sh"
expect_link() {  # expect_link <link> <target it must name>
    [ -L "$1" ] || fail "$1 is not a symbolic link"
    [ "$(readlink "$1")" = "$2" ] || fail "$1 names $(readlink "$1"), expected $2"
}

begin "install into a temporary prefix"
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/fukami libexec/fukami/fukami; do
    [ -x "$prefix/$f" ] || fail "$f is missing or not executable"
done
for f in share/fukami/res/resourcelist.db share/fukami/res/texture/nyar32.bmp share/locale/en/LC_MESSAGES/fukami.mo \
         share/applications/fukami.desktop share/icons/hicolor/32x32/apps/fukami.png share/man/man6/fukami.6; do
    [ -f "$prefix/$f" ] || fail "$f is missing"
done
diff -r "$source_dir/res" "$prefix/share/fukami/res" >/dev/null || fail "installed res/ differs from res/"
cmp -s "$source_dir/packaging/fukami.png" "$prefix/share/icons/hicolor/32x32/apps/fukami.png" ||
    fail "installed icon differs from packaging/fukami.png"

begin "desktop entry"
desktop=$prefix/share/applications/fukami.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
for line in 'Name=ふかみのやかた' 'Exec=fukami' 'Icon=fukami' 'Categories=Game;ArcadeGame;'; do
    grep -qxF "$line" "$desktop" || fail "no line \"$line\" in $desktop"
done

# A stand-in for the program: records its working directory, its arguments and whether "../res"
# leads to the resources, and ends with a status of its own so that passing it through shows.
stub_prefix=$tmp/stub
cp -a "$prefix" "$stub_prefix"
cat >"$stub_prefix/libexec/fukami/fukami" <<'EOF'
#!/bin/sh
pwd -P >"$REPORT"
printf '%s\n' "$*" >>"$REPORT"
if [ -f ../res/resourcelist.db ]; then echo res >>"$REPORT"; else echo nores >>"$REPORT"; fi
exit 7
EOF
stub_report=$tmp/report
run_stub() {  # run_stub <launcher> <env assignments...>; sets status and leaves the report
    local launcher=$1
    shift
    rm -f "$stub_report"
    status=0
    env -u XDG_DATA_HOME REPORT="$stub_report" "$@" "$launcher" one 'two words' 2>"$tmp/stderr" || status=$?
}
expect_stub_ran_in() {  # expect_stub_ran_in <data folder> <installed res>
    [ "$status" -eq 7 ] || fail "launcher ended with status $status, expected the program's 7: $(cat "$tmp/stderr")"
    [ -f "$stub_report" ] || fail "the program did not run"
    [ "$(sed -n 1p "$stub_report")" = "$1/run" ] || fail "program ran in $(sed -n 1p "$stub_report"), expected $1/run"
    [ "$(sed -n 2p "$stub_report")" = "one two words" ] || fail "arguments not passed on: $(sed -n 2p "$stub_report")"
    [ "$(sed -n 3p "$stub_report")" = res ] || fail "../res does not lead to the resources from $1/run"
    expect_link "$1/res" "$2"
}

begin "launcher: data folder from each kind of environment"
home=$tmp/home
mkdir -p "$home"
# name | environment | data folder expected
cases=(
    "XDG_DATA_HOME set|HOME=$home XDG_DATA_HOME=$tmp/xdg|$tmp/xdg/fukami"
    "XDG_DATA_HOME unset|HOME=$home|$home/.local/share/fukami"
    "XDG_DATA_HOME empty|HOME=$home XDG_DATA_HOME=|$home/.local/share/fukami"
    "XDG_DATA_HOME relative|HOME=$home XDG_DATA_HOME=relative/share|$home/.local/share/fukami"
)
for c in "${cases[@]}"; do
    IFS='|' read -r name assignments folder <<<"$c"
    begin "launcher: $name"
    read -ra vars <<<"$assignments"
    run_stub "$stub_prefix/bin/fukami" "${vars[@]}"
    expect_stub_ran_in "$folder" "$stub_prefix/share/fukami/res"
done

begin "launcher: a save and other files in the folder are kept"
printf gameclear >"$tmp/xdg/fukami/run/save.txt"
run_stub "$stub_prefix/bin/fukami" HOME="$home" XDG_DATA_HOME="$tmp/xdg"
expect_stub_ran_in "$tmp/xdg/fukami" "$stub_prefix/share/fukami/res"
[ "$(cat "$tmp/xdg/fukami/run/save.txt")" = gameclear ] || fail "save.txt was changed"

begin "launcher: moved prefix renews the link"
mv "$stub_prefix" "$tmp/moved"
run_stub "$tmp/moved/bin/fukami" HOME="$home" XDG_DATA_HOME="$tmp/xdg"
expect_stub_ran_in "$tmp/xdg/fukami" "$tmp/moved/share/fukami/res"

begin "launcher: started through a link from elsewhere"
mkdir -p "$home/bin"
ln -s "$tmp/moved/bin/fukami" "$home/bin/fukami"
run_stub "$home/bin/fukami" HOME="$home" XDG_DATA_HOME="$tmp/xdg"
expect_stub_ran_in "$tmp/xdg/fukami" "$tmp/moved/share/fukami/res"

begin "launcher: recordings named from where it was started"
rm -f "$stub_report"
status=0
(cd "$tmp" && env -u XDG_DATA_HOME HOME="$home" REPORT="$stub_report" "$tmp/moved/bin/fukami" \
    --replay 'my game.rep' --screenshot 5 shot.bmp --verify /abs.rep) 2>"$tmp/stderr" || status=$?
[ "$status" -eq 7 ] || fail "launcher ended with status $status: $(cat "$tmp/stderr")"
[ "$(sed -n 2p "$stub_report")" = "--replay $tmp/my game.rep --screenshot 5 $tmp/shot.bmp --verify /abs.rep" ] ||
    fail "file arguments not made absolute: $(sed -n 2p "$stub_report")"

begin "manual page"
man -l "$prefix/share/man/man6/fukami.6" 2>/dev/null | grep -q -- '--verify' || fail "man -l does not show --verify"

begin "launcher: a folder of the user's own named res is left alone"
mkdir -p "$tmp/own/fukami/res"
echo mine >"$tmp/own/fukami/res/note"
run_stub "$tmp/moved/bin/fukami" HOME="$home" XDG_DATA_HOME="$tmp/own"
[ "$status" -ne 0 ] && [ "$status" -ne 7 ] || fail "launcher ended with status $status, expected its own failure"
[ ! -f "$stub_report" ] || fail "the program ran although ../res is not the resources"
grep -q 'res exists' "$tmp/stderr" || fail "no message about the folder: $(cat "$tmp/stderr")"
[ "$(cat "$tmp/own/fukami/res/note")" = mine ] || fail "the user's folder was changed"

begin "installed game opens its window on the display"
data=$tmp/data
start_game_window "$prefix/bin/fukami" HOME="$home" XDG_DATA_HOME="$data"

begin "the running game's folder"
[ "$(readlink "/proc/$game_pid/cwd")" = "$data/fukami/run" ] ||
    fail "game runs in $(readlink "/proc/$game_pid/cwd"), expected $data/fukami/run"
[ "$(readlink -f "/proc/$game_pid/exe")" = "$prefix/libexec/fukami/fukami" ] ||
    fail "the launcher did not hand its process over to the game"
expect_link "$data/fukami/res" "$prefix/share/fukami/res"

begin "the game ends with status 0 when asked to quit"
end_game_with_sigterm

begin "the installed game finds its English catalogue"
start_game_window "$prefix/bin/fukami" HOME="$home" XDG_DATA_HOME="$data" LANG=en_US.UTF-8
window=$(xdotool search --pid "$game_pid" 2>/dev/null | head -n 1)
xprop -id "$window" _NET_WM_NAME | grep -qF '"Fukami no Yakata"' ||
    fail "the window's title is not English: $(xprop -id "$window" _NET_WM_NAME)"
end_game_with_sigterm
echo "all steps passed"
