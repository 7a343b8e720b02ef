#!/usr/bin/env bash
# Rebuilds res/resourcelist.db (or the path given) from assets/db/resourcelist.sql; same SQL, same bytes.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
db=${1:-$root/res/resourcelist.db}
rm -f "$db"
sqlite3 "$db" < "$root/assets/db/resourcelist.sql"
