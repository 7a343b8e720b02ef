#!/usr/bin/env bash
# Builds the Debian packages a second time, in another folder, under another umask, time zone and
# locale, and compares them byte for byte with those the package test built (package_test.sh), which
# it finds in <folder of the packages>.
# Usage: reproducible_build_test.sh <folder of the packages> <version>   (QUILLON_SOURCE_DIR names the
# repository)
set -euo pipefail
packages=$(cd "$1" && pwd -P)
version=$2
source_dir=${QUILLON_SOURCE_DIR:?}
source "$source_dir/tests/e2e/harness.sh"
source "$source_dir/tests/e2e/package_build.sh"

begin "a second build, elsewhere, under another umask, time zone and locale"
for name in "${names[@]}"; do
    [ -f "$packages/$name" ] || fail "no $packages/$name: the package test leaves the packages there"
done
# Every object compiled again: one taken from the first build would compare that build with itself,
# and a path, a umask or a locale that leaks into a compiler's output shows only in a compilation.
# What it leaves out is the build's own check (the golden recordings verified by the program just
# built), which reads the program and writes nothing into a package: the first build ran it.
second=$tmp/second/other/place/fukami-$version
(umask 002 && copy_tree "$second")
started=$SECONDS
(umask 002 && build "$second" TZ=Asia/Tokyo LC_ALL=C DEB_BUILD_OPTIONS=nocheck)
echo "built in $((SECONDS - started)) s"

begin "the same packages, byte for byte"
for name in "${names[@]}"; do
    cmp "$packages/$name" "$(dirname "$second")/$name" ||
        fail "$name differs between the builds; contents: $(diff <(dpkg-deb -c "$packages/$name") \
            <(dpkg-deb -c "$(dirname "$second")/$name"))"
done
echo "all steps passed"
