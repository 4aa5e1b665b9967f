#!/usr/bin/env bash
# Starts (start DIR) or stops (stop DIR) a throwaway PostgreSQL server on 127.0.0.1 for the
# tests. On success DIR/conn.txt holds an ODBC connection string for its database "kiosk".
# PostgreSQL refuses to run as root, so as root the server runs as the "postgres" user; its
# files live in a directory of their own under /tmp, which that user can always reach. Its
# buffers are small, so that a table of a few MB already counts as large (synchronized scans).
set -euo pipefail
cmd=$1
dir=$2

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[[ -x "$bindir/initdb" ]] || { echo "PostgreSQL server binaries not found" >&2; exit 1; }

as_owner() {
    if ((EUID == 0)); then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$cmd" in
start)
    bash "$0" stop "$dir" || true
    mkdir -p "$dir"
    srv=$(mktemp -d /tmp/kiosk-pg.XXXXXX)
    printf '%s\n' "$srv" >"$dir/server-dir"
    ((EUID == 0)) && chown postgres "$srv"
    password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
    (umask 077 && printf '%s\n' "$password" >"$srv/pw")
    ((EUID == 0)) && chown postgres "$srv/pw"
    as_owner "$bindir/initdb" -D "$srv/data" -U kiosk --pwfile="$srv/pw" --auth=scram-sha-256 \
        -E UTF8 --locale=C.UTF-8 >"$srv/initdb.log" 2>&1
    rm -f "$srv/pw"
    for attempt in 1 2 3 4 5 6 7 8; do
        port=$((20000 + (RANDOM % 20000)))
        if as_owner "$bindir/pg_ctl" -D "$srv/data" -l "$srv/server.log" -w -t 30 \
            -o "-c listen_addresses=127.0.0.1 -p $port -k $srv -c fsync=off -c shared_buffers=16MB" start >/dev/null; then
            break
        fi
        port=
    done
    [[ -n "$port" ]] || { cat "$srv/server.log" >&2; exit 1; }
    PGPASSWORD=$password "$bindir/psql" -q -h 127.0.0.1 -p "$port" -U kiosk -d postgres \
        -c 'create database kiosk' >/dev/null
    (umask 077 && printf 'Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=%s;Database=kiosk;Uid=kiosk;Pwd=%s\n' \
        "$port" "$password" >"$dir/conn.txt")
    ;;
stop)
    if [[ -f "$dir/server-dir" ]]; then
        srv=$(cat "$dir/server-dir")
        if [[ -f "$srv/data/postmaster.pid" ]]; then
            as_owner "$bindir/pg_ctl" -D "$srv/data" -m fast -w stop >/dev/null
        fi
        rm -rf "$srv"
    fi
    rm -rf "$dir"
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
