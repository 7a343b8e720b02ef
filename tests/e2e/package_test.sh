#!/usr/bin/env bash
# Builds the Debian packages as Debian does, with dpkg-buildpackage in a copy of the tree, and checks
# them: both packages and their fields, the files in each, lintian at its pedantic level, every
# hardening feature, the catalogue and desktop entries; unpacks them into a scratch folder (nothing is
# installed) and starts the game from there on the virtual display. The packages are left in <output
# folder> for the install test and the second build's comparison (reproducible_build_test.sh).
# Usage: package_test.sh <output folder> <version>   (QUILLON_SOURCE_DIR names the repository)
set -euo pipefail
output=$1
version=$2
source_dir=${QUILLON_SOURCE_DIR:?}
source "$source_dir/tests/e2e/harness.sh"
source "$source_dir/tests/e2e/package_build.sh"

control() {  # control <field>: the field of debian/control's source paragraph
    sed -n "s/^$1: *//p" "$source_dir/debian/control" | head -n 1
}

begin "build in a copy of the tree"
git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 || fail "$source_dir is not a git checkout"
first=$tmp/first/fukami
(umask 022 && copy_tree "$first")
started=$SECONDS
(umask 022 && build "$first" TZ=UTC LC_ALL=C.UTF-8)
echo "built in $((SECONDS - started)) s"
for name in "${names[@]}"; do
    [ -f "$tmp/first/$name" ] || fail "no $name in: $(ls "$tmp/first")"
    echo "$name: $(stat -c %s "$tmp/first/$name") bytes"
done
deb=$tmp/first/${names[0]}
data=$tmp/first/${names[1]}
changes=$tmp/first/fukami_${version}_$arch.changes

begin "control fields, from debian/control and debian/changelog"
field() { dpkg-deb -f "$1" "$2"; }
maintainer=$(control Maintainer)
homepage=$(control Homepage)
# package | field | value it must have
fixed=(
    "$deb|Package|fukami" "$deb|Version|$version" "$deb|Architecture|$arch" "$deb|Section|games"
    "$deb|Priority|optional" "$deb|Maintainer|$maintainer" "$deb|Homepage|$homepage"
    "$data|Package|fukami-data" "$data|Version|$version" "$data|Architecture|all" "$data|Multi-Arch|foreign"
    "$data|Section|games" "$data|Maintainer|$maintainer" "$data|Homepage|$homepage"
)
for f in "${fixed[@]}"; do
    IFS='|' read -r package name value <<<"$f"
    [ "$(field "$package" "$name")" = "$value" ] ||
        fail "$(basename "$package"): $name is \"$(field "$package" "$name")\", expected \"$value\""
done
grep -qxE '[^<>]+ <[^ <>]+@[^ <>]+>' <<<"$maintainer" || fail "Maintainer \"$maintainer\" is not \"Name <address>\""
changelog_line=$(head -n 1 "$source_dir/debian/changelog")
[ "$changelog_line" = "fukami ($version) unstable; urgency=medium" ] ||
    fail "debian/changelog's last entry \"$changelog_line\" is not version $version of CMakeLists.txt"
trailer=$(grep -m 1 '^ -- ' "$source_dir/debian/changelog")
[[ $trailer == " -- $maintainer  "* ]] || fail "debian/changelog's entry is signed \"$trailer\", not by the Maintainer"
# One alternative per line, without its version.
depends=$(field "$deb" Depends)
listed=$(sed 's/ *[,|] */\n/g' <<<"$depends" | sed 's/ .*//')
for p in fukami-data libc6 libstdc++6 libsdl1.2debian libsdl-image1.2 libsdl-mixer1.2 libsdl-ttf2.0-0 libsqlite3-0 libopengl0 libgl1; do
    grep -qxF "$p" <<<"$listed" || fail "Depends lacks $p: $depends"
done
grep -qF "fukami-data (= $version)" <<<"$depends" || fail "Depends does not name this very fukami-data: $depends"
grep -qE 'libsdl1.2debian \(>= ' <<<"$depends" || fail "Depends carries no library versions, so it was not computed: $depends"
[ "$(field "$data" Depends)" = fonts-vlgothic ] || fail "fukami-data depends on \"$(field "$data" Depends)\", not fonts-vlgothic"

begin "files in the packages"
root=$tmp/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -x "$data" "$root"
resources=usr/share/games/fukami
app_id=$(cd "$root/usr/share/metainfo" && ls | sed -n 's/\.metainfo\.xml$//p')
# The icon theme's sizes, from the smallest a desktop asks for.
icon_sizes=(16 22 24 32 48 64 128 256)
[ -n "$app_id" ] || fail "no catalogue entry in usr/share/metainfo"
{
    echo usr/games/fukami
    echo "usr/share/applications/$app_id.desktop"
    for size in "${icon_sizes[@]}"; do echo "usr/share/icons/hicolor/${size}x$size/apps/fukami.png"; done
    echo "usr/share/metainfo/$app_id.metainfo.xml"
    echo usr/share/man/man6/fukami.6.gz
    echo usr/share/doc/fukami/copyright
    echo usr/share/doc/fukami/changelog.gz
} | sort >"$tmp/expected"
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./||; /[^/]$/p' | sort >"$tmp/actual"
diff "$tmp/expected" "$tmp/actual" >"$tmp/files.diff" || fail "fukami's files differ (< expected, > in it): $(cat "$tmp/files.diff")"
# The resources but the font, which is the system's, and one message catalogue for each language of
# po/: data too.
{
    (cd "$source_dir/res" && find . -type f ! -path './font/*' | sed "s|^\./|$resources/|")
    for po in "$source_dir"/po/*.po; do echo "usr/share/locale/$(basename "$po" .po)/LC_MESSAGES/fukami.mo"; done
    echo "$resources/font/Migu-1M-bold.ttf"
    echo usr/share/doc/fukami-data/copyright
    echo usr/share/doc/fukami-data/changelog.gz
} | sort >"$tmp/expected"
dpkg-deb --fsys-tarfile "$data" | tar -t | sed -n 's|^\./||; /[^/]$/p' | sort >"$tmp/actual"
diff "$tmp/expected" "$tmp/actual" >"$tmp/files.diff" || fail "fukami-data's files differ (< expected, > in it): $(cat "$tmp/files.diff")"
diff -r -x font "$source_dir/res" "$root/$resources" >/dev/null || fail "packaged resources differ from res/"
fonts=$(cd "$root" && find . -type f \( -iname '*.ttf' -o -iname '*.otf' \))
[ -z "$fonts" ] || fail "font files in the packages: $fonts"
font=/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf
link=$resources/font/Migu-1M-bold.ttf
[ -L "$root/$link" ] || fail "$link is not a link"
[ "$(realpath -m "/$(dirname "$link")/$(readlink "$root/$link")")" = "$font" ] ||
    fail "$link leads to $(readlink "$root/$link"), not $font"
[ "$(dpkg-query -S "$font" 2>/dev/null | cut -d: -f1)" = fonts-vlgothic ] || fail "$font is not the one of fonts-vlgothic"
cmp -s "$source_dir/res/font/Migu-1M-bold.ttf" "$font" || fail "fonts-vlgothic's $font is not the font of res/font/"
for package in fukami fukami-data; do
    cmp -s "$source_dir/debian/copyright" "$root/usr/share/doc/$package/copyright" ||
        fail "$package's copyright file is not debian/copyright"
done
# LICENSE is the Expat licence of debian/copyright with the copyright of its files, word for word.
holders=$(awk -v RS= '/^Files: \*\n/' "$source_dir/debian/copyright" | sed -n 's/^Copyright: *//p')
licence=$(awk -v RS= '/^License: Expat\n/' "$source_dir/debian/copyright" | sed '1d; s/^ //; s/^\.$//')
[ "$(cat "$source_dir/LICENSE")" = "$(printf 'Copyright %s\n\n%s' "$holders" "$licence")" ] ||
    fail "LICENSE is not debian/copyright's Expat licence with the copyright \"$holders\""
for size in "${icon_sizes[@]}"; do
    icon=$source_dir/packaging/fukami-$size.png
    [ "$size" != 32 ] || icon=$source_dir/packaging/fukami.png
    cmp -s "$icon" "$root/usr/share/icons/hicolor/${size}x$size/apps/fukami.png" ||
        fail "$size x $size icon differs from $icon"
    [ "$(file -b "$icon")" = "PNG image data, $size x $size, 8-bit/color RGBA, non-interlaced" ] ||
        fail "$icon is not a $size x $size picture with alpha: $(file -b "$icon")"
done

begin "lintian, pedantic, every tag shown"
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$changes" >"$tmp/lintian" 2>&1 ||
    fail "lintian: $(cat "$tmp/lintian")"
if grep -E '^[A-Z]: ' "$tmp/lintian"; then fail "lintian reports the tags above"; fi

begin "hardening"
# Control-flow protection marks a program only when every object linked into it is marked, the C
# library's start files too; the ones of Debian 12 are not, so the program can't be, whatever it is
# compiled with (every object of its own is).
start_files=$(gcc -print-file-name=Scrt1.o)
cfi=(--nocfprotection)
if readelf -n "$start_files" | grep -q 'x86 feature: IBT, SHSTK'; then cfi=(); fi
hardening-check "${cfi[@]}" "$root/usr/games/fukami" >"$tmp/hardening" || fail "hardening-check: $(cat "$tmp/hardening")"
cat "$tmp/hardening"
for feature in 'Position Independent Executable' 'Stack protected' 'Fortify Source functions' \
               'Read-only relocations' 'Immediate binding' 'Stack clash protection'; do
    grep -qE "^ $feature: yes" "$tmp/hardening" || fail "$feature is not yes"
done

begin "catalogue entry and desktop entry"
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
desktop=$root/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop" >"$tmp/desktop" 2>&1 && [ ! -s "$tmp/desktop" ] ||
    fail "desktop-file-validate: $(cat "$tmp/desktop")"
for tree in "$metainfo" "$root"; do
    command=validate
    [ -d "$tree" ] && command=validate-tree
    appstreamcli "$command" --pedantic --no-net "$tree" >"$tmp/appstream" 2>&1 || fail "appstreamcli $command: $(cat "$tmp/appstream")"
    if grep -E '^ *[EWIP]: ' "$tmp/appstream"; then fail "appstreamcli $command reports the issues above"; fi
done
grep -qxE '[a-z][a-z0-9_]*(\.[a-z_][a-z0-9_]*)+' <<<"$app_id" || fail "the id $app_id is not a lower-case reverse domain name"
grep -qF "<id>$app_id</id>" "$metainfo" || fail "the entry's id is not $app_id, its file's name"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" || fail "no launchable $app_id.desktop"
grep -qF "<url type=\"homepage\">$homepage</url>" "$metainfo" || fail "the homepage is not debian/control's $homepage"
grep -qF "<url type=\"bugtracker\">${homepage%/}/issues</url>" "$metainfo" || fail "no bug tracker under $homepage"
grep -qF '<control>gamepad</control>' "$metainfo" || fail "the gamepad is not among the controls"
# Each of docs/screenshots/ under the web page, at its own size, and nothing else.
shots=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)</image>.*|\1 x \2 \3|p' "$metainfo" | sort)
expected_shots=$(cd "$source_dir/docs/screenshots" && for png in *.png; do
    echo "$(file -b "$png" | sed -n 's/^PNG image data, \([0-9]* x [0-9]*\),.*/\1/p') ${homepage%/}/screenshots/$png"
done | sort)
[ "$shots" = "$expected_shots" ] || fail "the screenshots named are not those of docs/screenshots/ under the web page: $shots"
[ "$(grep -c '<screenshot type="default">' "$metainfo")" = 1 ] || fail "not one default screenshot"
# The game's own work is MIT, and the font, the one file under other licences, is the system's.
grep -qF '<project_license>MIT</project_license>' "$metainfo" || fail "the project's licence is not MIT alone, as the packages hold"
grep -qF '<metadata_license>MIT</metadata_license>' "$metainfo" || fail "the entry's licence is not MIT, as debian/copyright says of packaging/"
release=$(sed -n "s/.*<release version=\"$version\" date=\"\([0-9-]*\)\".*/\1/p" "$metainfo")
[ "$(date -u -R -d "$release")" = "${trailer##*>  }" ] || fail "the release date $release is not debian/changelog's"
for line in 'Name=Fukami no Yakata' 'Name[ja]=ふかみのやかた' 'Exec=fukami' 'Icon=fukami'; do
    grep -qxF "$line" "$desktop" || fail "no line \"$line\" in the desktop entry"
done

begin "--help and --version leave no trace"
home=$tmp/home
mkdir "$home"
game=("$root/usr/games/fukami")
player=(-u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" FUKAMI_RES_DIR="$root/$resources")
env "${player[@]}" "${game[@]}" --help >/dev/null
[ "$(env "${player[@]}" "${game[@]}" --version)" = "fukami $version" ] || fail "--version does not say $version"
[ -z "$(ls -A "$home")" ] || fail "--help and --version made $(cd "$home" && find . -mindepth 1)"

begin "the unpacked game opens its window with its data and the system's font"
# The dependency's font where fonts-vlgothic installs it, and a player of the earlier launcher-run
# version: its files, and its link into the installed resources.
mkdir -p "$root/$(dirname "$font")"
ln -s "$font" "$root/$font"
datafolder=$home/.local/share/fukami
mkdir -p "$datafolder/run/replays"
printf gameclear >"$datafolder/run/save.txt"
printf 'autofire = off\n' >"$datafolder/run/settings.txt"
cp "$source_dir/tests/replays/lost-on-floor-1.rep" "$datafolder/run/replays/last.rep"
ln -s /usr/share/fukami/res "$datafolder/res"
game_stderr=$tmp/game.err
start_game_window "${game[@]}" "${player[@]}"
[ "$(readlink -f "/proc/$game_pid/exe")" = "$root/usr/games/fukami" ] ||
    fail "the running program is $(readlink -f "/proc/$game_pid/exe"), not the unpacked one"
# The game opens the font by its name in the data folder, whose link leads to the system's font.
expect_open "$font" "the system's font"

begin "the player's files moved to the XDG folders, once, with one line"
[ "$(cat "$datafolder/save.txt")" = gameclear ] || fail "save.txt did not move to $datafolder"
[ "$(cat "$home/.config/fukami/settings.txt")" = 'autofire = off' ] || fail "settings.txt did not move to ~/.config/fukami"
cmp -s "$source_dir/tests/replays/lost-on-floor-1.rep" "$datafolder/replays/last.rep" ||
    fail "the recordings did not move to $datafolder/replays"
[ ! -e "$datafolder/run" ] || fail "the old folder $datafolder/run is left"
links=$(find "$home" -type l)
[ -z "$links" ] || fail "links left in the home folder: $links"
# In the game's language: the locale here is C.UTF-8, which shows Japanese.
[ "$(grep -c '前の版のファイルを .* から移しました: ' "$game_stderr")" = 1 ] ||
    fail "not one line about the move: $(cat "$game_stderr")"

begin "the game ends with status 0 on SIGTERM"
end_game_with_sigterm

begin "the packages for the install test and the second build"
mkdir -p "$output"
rm -f "$output"/*.deb
for name in "${names[@]}"; do cp "$tmp/first/$name" "$output/"; done
echo "all steps passed"
