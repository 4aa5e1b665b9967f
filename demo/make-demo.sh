#!/usr/bin/env bash
# Makes the demo database in the given folder (created if missing): kiosk-demo.db built from
# demo.sql, and the Put.txt that points the program at it. Prints the folder's absolute path.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if (($# != 1)); then
    echo "usage: $0 <folder>" >&2
    exit 2
fi
mkdir -p "$1"
folder=$(cd "$1" && pwd)
db="$folder/kiosk-demo.db"
rm -f "$db"
sqlite3 -bail "$db" <"$here/demo.sql"
# NoCreat: a wrong path must fail to connect rather than create an empty database.
printf 'Driver=SQLite3;Database=%s;NoCreat=1\n' "$db" >"$folder/Put.txt"
echo "$folder"
