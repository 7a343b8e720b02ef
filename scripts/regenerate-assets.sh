#!/usr/bin/env bash
# Regenerates res/ and the desktop icon from the sources under assets/: runs every generator that exists there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/deps.sh assets
ran=0
# The desktop icon is converted from a drawn picture, so its generator runs after all the others.
gens=()
for gen in assets/*/build.*; do
    case "$gen" in assets/icon/*) ;; *) gens+=("$gen") ;; esac
done
gens+=(assets/icon/build.*)
for gen in "${gens[@]}"; do
    [ -f "$gen" ] || continue
    echo "== $gen"
    case "$gen" in
        *.py) /usr/bin/python3 "$gen" ;;
        *.sh) bash "$gen" ;;
        *) echo "skipping $gen: unknown kind of generator" >&2; continue ;;
    esac
    ran=$((ran + 1))
done
echo "ran $ran generator(s)"
