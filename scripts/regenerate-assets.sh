#!/usr/bin/env bash
# Regenerates res/ from the sources under assets/: runs every generator that exists there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
ran=0
for gen in assets/*/build.*; do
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
