#!/usr/bin/env bash
# Builds the Debian package with CPack, checks its control fields, its files, lintian's verdict and the
# catalogue entry, then unpacks it into a scratch folder (nothing is installed into the system) and
# starts the game through the unpacked launcher on the virtual display.
# Usage: package_test.sh <build folder> <version>   (QUILLON_SOURCE_DIR names the repository)
set -euo pipefail
build=$(cd "$1" && pwd -P)
version=$2
source_dir=${QUILLON_SOURCE_DIR:?}
source "$source_dir/tests/e2e/harness.sh"

begin "build the package"
arch=$(dpkg --print-architecture)
deb=$tmp/out/fukami_${version}_$arch.deb
env -u SOURCE_DATE_EPOCH cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$tmp/cpack.log")"
[ -f "$deb" ] || fail "no $(basename "$deb") in: $(ls "$tmp/out")"
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"

begin "control fields"
field() { dpkg-deb -f "$deb" "$1"; }
# field | value it must have
fixed=("Package|fukami" "Version|$version" "Architecture|$arch" "Section|games" "Priority|optional")
for f in "${fixed[@]}"; do
    IFS='|' read -r name value <<<"$f"
    [ "$(field "$name")" = "$value" ] || fail "$name is \"$(field "$name")\", expected \"$value\""
done
field Maintainer | grep -qxE '[^<>]+ <[^ <>]+@[^ <>]+>' || fail "Maintainer \"$(field Maintainer)\" is not \"Name <address>\""
# dpkg-shlibdeps writes each library's package with the lowest version the program needs; a list
# written by hand would lack the versions or name packages the program does not link. libgl1 is the
# GLX library that SDL opens at run time, out of dpkg-shlibdeps' sight.
depends=$(field Depends)
# One alternative per line, without its version.
names=$(sed 's/ *[,|] */\n/g' <<<"$depends" | sed 's/ .*//')
for p in libc6 libstdc++6 libsdl1.2debian libsdl-image1.2 libsdl-mixer1.2 libsdl-ttf2.0-0 libsqlite3-0 libopengl0 libglu1-mesa libgl1; do
    grep -qxF "$p" <<<"$names" || fail "Depends lacks $p: $depends"
done
grep -qE '\(>= ' <<<"$depends" || fail "Depends carries no library versions, so it was not computed: $depends"
description=$(field Description)
summary=$(head -n 1 <<<"$description")
{ [ -n "$summary" ] && [ ${#summary} -le 80 ]; } || fail "short description \"$summary\" is empty or too long"
[ "$(wc -l <<<"$description")" -ge 4 ] || fail "no long description: $description"

begin "files: owners, times and list"
# Every entry belongs to root, whoever built the package, and is dated the release day (from the
# catalogue entry's release), so that the same sources give the same package.
listing=$(TZ=UTC dpkg-deb -c "$deb")
owners=$(awk '{print $2}' <<<"$listing" | sort -u)
[ "$owners" = root/root ] || fail "entries owned by $owners"
release_date=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/metainfo/fukami.metainfo.xml |
    sed -n 's/.*<release version="[^"]*" date="\([^"]*\)".*/\1/p')
times=$(awk '{print $4, $5}' <<<"$listing" | sort -u)
[ "$times" = "$release_date 00:00" ] || fail "entries dated $times, not the release day $release_date"
root=$tmp/root
dpkg-deb -x "$deb" "$root"
expected=$tmp/expected
{
    echo usr/games/fukami
    echo usr/share/lintian/overrides/fukami
    echo usr/libexec/fukami/fukami
    echo usr/share/applications/fukami.desktop
    for size in 32 64 128 256; do echo "usr/share/icons/hicolor/${size}x$size/apps/fukami.png"; done
    echo usr/share/metainfo/fukami.metainfo.xml
    echo usr/share/doc/fukami/copyright
    echo usr/share/doc/fukami/changelog.gz
    (cd "$source_dir/res" && find . -type f | sed 's|^\./|usr/share/fukami/res/|')
    # The translations: one catalogue for each language of po/.
    for po in "$source_dir"/po/*.po; do echo "usr/share/locale/$(basename "$po" .po)/LC_MESSAGES/fukami.mo"; done
    # Manual pages of the game, installed compressed in their section's folder.
    for page in "$source_dir"/packaging/*.[1-9]; do
        [ -f "$page" ] || continue
        echo "usr/share/man/man${page##*.}/$(basename "$page").gz"
    done
} | sort >"$expected"
(cd "$root" && find . ! -type d | sed 's|^\./||' | sort) >"$tmp/actual"
diff "$expected" "$tmp/actual" >"$tmp/files.diff" || fail "file list differs (< expected, > in the package): $(cat "$tmp/files.diff")"
empty=$(cd "$root" && find . -type d -empty)
[ -z "$empty" ] || fail "empty folders in the package: $empty"
for f in usr/games/fukami usr/libexec/fukami/fukami; do
    [ -x "$root/$f" ] || fail "$f is not executable"
done
diff -r "$source_dir/res" "$root/usr/share/fukami/res" >/dev/null || fail "packaged res/ differs from res/"
cmp -s "$source_dir/packaging/fukami.png" "$root/usr/share/icons/hicolor/32x32/apps/fukami.png" ||
    fail "32 x 32 icon differs from packaging/fukami.png"
for size in 64 128 256; do
    cmp -s "$source_dir/packaging/fukami-$size.png" "$root/usr/share/icons/hicolor/${size}x$size/apps/fukami.png" ||
        fail "${size} x $size icon differs from packaging/fukami-$size.png"
done
copyright=$(cat "$root/usr/share/doc/fukami/copyright")
[[ $copyright == *"$(cat "$source_dir/res/font/LICENSE-VL-Gothic.txt")"* ]] ||
    fail "the copyright file does not carry res/font/LICENSE-VL-Gothic.txt word for word"
zcat "$root/usr/share/doc/fukami/changelog.gz" | head -n 1 | grep -qF "fukami ($version) " ||
    fail "changelog's last entry is not version $version"

begin "lintian"
# The package has no manual page until the program has one; every other warning is a fault.
lintian --fail-on error,warning --suppress-tags no-manual-page "$deb" || fail "lintian reports the lines above"

begin "catalogue entry and desktop entry"
metainfo=$root/usr/share/metainfo/fukami.metainfo.xml
desktop=$root/usr/share/applications/fukami.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
# The id is the desktop entry's name: the project owns no domain to make a reverse-DNS id of.
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info "$metainfo" ||
    fail "appstreamcli rejects the catalogue entry"
# The tree as installed: the entry together with the desktop entry and the icons it names.
appstreamcli validate-tree --no-net --override=cid-desktopapp-is-not-rdns=info "$root" ||
    fail "appstreamcli rejects the installed tree"
grep -qF '<id>fukami</id>' "$metainfo" || fail "the id is not fukami, the desktop entry's name"
grep -qF '<launchable type="desktop-id">fukami.desktop</launchable>' "$metainfo" || fail "no launchable fukami.desktop"
grep -qE "<release version=\"$version\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"" "$metainfo" ||
    fail "no release entry for version $version"
for lang in '' ' xml:lang="ja"'; do
    for tag in name summary; do
        grep -qE "<$tag$lang>[^<]+</$tag>" "$metainfo" || fail "no <$tag$lang>"
    done
done
# The screenshots are exactly the pictures of docs/screenshots/.
sed -n 's|.*<image[^>]*>[^<]*/\([^/<]*\)</image>.*|\1|p' "$metainfo" | sort >"$tmp/shown"
(cd "$source_dir/docs/screenshots" && ls) | sort >"$tmp/pictures"
diff "$tmp/pictures" "$tmp/shown" >/dev/null || fail "screenshots $(tr '\n' ' ' <"$tmp/shown")differ from docs/screenshots/"

begin "the unpacked game opens its window through its launcher"
start_game_window "$root/usr/games/fukami" HOME="$tmp/home" XDG_DATA_HOME="$tmp/data"
[ "$(readlink -f "/proc/$game_pid/exe")" = "$root/usr/libexec/fukami/fukami" ] ||
    fail "the running program is $(readlink -f "/proc/$game_pid/exe"), not the unpacked one"
[ "$(readlink "$tmp/data/fukami/res")" = "$root/usr/share/fukami/res" ] ||
    fail "the game's resources are not the unpacked ones"

begin "the game ends with status 0 on SIGTERM"
end_game_with_sigterm
echo "all steps passed"
