# shellcheck shell=bash
# How the package tests build the Debian packages: in a copy of the checkout, with dpkg-buildpackage,
# as Debian does. Sourced after harness.sh, with source_dir naming the repository and version the
# packages' version.

# The files a build makes beside its tree.
arch=$(dpkg --print-architecture)
names=("fukami_${version:?}_$arch.deb" "fukami-data_${version}_all.deb" "fukami-dbgsym_${version}_$arch.deb")

# copy_tree <folder>: the checkout as it is now, tracked and new files, none that git ignores.
copy_tree() {
    mkdir -p "$1"
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
        (cd "$source_dir" && while IFS= read -r -d '' f; do
            if [ -e "$f" ] || [ -L "$f" ]; then printf '%s\0' "$f"; fi
        done | tar --null -T - -cf -) |
        tar --no-same-permissions -xf - -C "$1"
}
# build <tree> <environment assignments...>: dpkg-buildpackage there, the packages landing beside it.
# The release date comes from debian/changelog, not from whoever runs the test. DEB_BUILD_OPTIONS
# may be among the assignments; the jobs are added to it.
build() {
    local tree=$1 options=
    shift
    for assignment in "$@"; do
        case $assignment in DEB_BUILD_OPTIONS=*) options="${assignment#*=} " ;; esac
    done
    (cd "$tree" && env -u SOURCE_DATE_EPOCH "$@" DEB_BUILD_OPTIONS="${options}parallel=$(nproc)" dpkg-buildpackage -us -uc -b) \
        >"$tree.log" 2>&1 || fail "dpkg-buildpackage failed in $tree: $(tail -n 40 "$tree.log")"
}
