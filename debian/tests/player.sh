# shellcheck shell=bash disable=SC2034
# What the package's tests share: the installed program, a failure that says why, and a player whose
# home and XDG folders are all in a scratch folder that must stay empty. Sourced from the source tree.

program=/usr/games/fukami
if [ -n "${AUTOPKGTEST_TMP:-}" ]; then
    scratch=$AUTOPKGTEST_TMP
else
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
fi
home=$scratch/home
mkdir -p "$home"
# Every XDG base folder inside the home, so that nothing the program writes can land outside it. The
# graphics library's shader cache would be the only thing in the cache folder: off, so that the check
# below sees the game's files alone.
player=(-u FUKAMI_RES_DIR HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
        XDG_STATE_HOME="$home/.local/state" XDG_CACHE_HOME="$home/.cache" MESA_SHADER_CACHE_DISABLE=true)

fail() {
    echo "FAIL: $1" >&2
    exit 1
}

# no_player_files <what> [folder...]: after <what>, the scratch home holds nothing but the empty
# folders named (under the home, with the folders above them).
no_player_files() {
    local what=$1 made allowed=() folder
    shift
    for folder in "$@"; do
        while [ "$folder" != . ]; do
            allowed+=("./$folder")
            folder=$(dirname "$folder")
        done
    done
    made=$(cd "$home" && find . -mindepth 1 | while read -r path; do
        if [ -d "$path" ] && printf '%s\n' "${allowed[@]}" | grep -qxF -- "$path"; then continue; fi
        echo "$path"
    done)
    [ -z "$made" ] || fail "$what made player files: $made"
}

# The golden recordings and their lines, whatever their names: every .rep needs its .expected.
recordings=()
for recording in tests/replays/*.rep; do
    [ -f "$recording" ] || continue
    [ -f "${recording%.rep}.expected" ] || fail "$recording has no ${recording%.rep}.expected"
    recordings+=("$recording")
done
for expected in tests/replays/*.expected; do
    [ -f "$expected" ] || continue
    [ -f "${expected%.expected}.rep" ] || fail "$expected has no ${expected%.expected}.rep"
done
[ "${#recordings[@]}" -gt 0 ] || fail "no recordings in tests/replays/"
