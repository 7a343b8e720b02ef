#!/usr/bin/env bash
# `cmake --install` installs only what can run: a development build (reading ../res) installs nothing,
# and an installable build installs nowhere but under the prefix compiled into it. Each refusal is
# one clear message, before anything is written.
# Usage: cmake_install_test.sh <development build folder>   (QUILLON_SOURCE_DIR names the repository)
set -euo pipefail
build=$(cd "$1" && pwd -P)
source_dir=${QUILLON_SOURCE_DIR:?}
source "$source_dir/tests/e2e/harness.sh"

# refused <message part> <cmake --install arguments...>
refused() {
    local message=$1
    shift
    if cmake --install "$@" >"$tmp/out" 2>&1; then fail "cmake --install $* installed: $(cat "$tmp/out")"; fi
    grep -qF "$message" "$tmp/out" || fail "cmake --install $* did not say \"$message\": $(cat "$tmp/out")"
    [ ! -e "$tmp/prefix" ] || fail "cmake --install $* wrote $(cd "$tmp/prefix" && find .)"
}

begin "a development build installs nothing"
refused "configure a build with -DQUILLON_INSTALL_LAYOUT=ON" "$build" --prefix "$tmp/prefix"

begin "an installable build installs under its own prefix only"
cmake -S "$source_dir" -B "$tmp/installable" -DQUILLON_INSTALL_LAYOUT=ON -DCMAKE_INSTALL_PREFIX=/opt/fukami \
    >"$tmp/configure" 2>&1 || fail "configuring: $(cat "$tmp/configure")"
refused "This build reads its resources from /opt/fukami/share/fukami" "$tmp/installable" --prefix "$tmp/prefix"
echo "all steps passed"
