#!/usr/bin/env bash
# Starts (start DIR PGDIR) or stops (stop DIR) a connection pooler in transaction mode on
# 127.0.0.1 in front of the test server whose files pg-fixture.sh keeps in PGDIR. One read-only
# login, kiosk_pooled, is made on the server (a name of its own: the data guide's test makes and
# drops the guide's logins on the same server) and pooled with at most two server connections, so
# that clients share them. On success DIR/conn.txt holds an ODBC connection string through the
# pooler, for that login and the database "kiosk".
set -euo pipefail
cmd=$1
dir=$2

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
pooler=$(command -v pgbouncer || echo /usr/sbin/pgbouncer)
[[ -x "$pooler" ]] || { echo "pgbouncer not found" >&2; exit 1; }

# The pooler refuses to run as root.
as_owner() {
    if ((EUID == 0)); then runuser -u postgres -- "$@"; else "$@"; fi
}

# The value of key in an ODBC connection string.
value_of() { tr ';' '\n' <<<"$1" | sed -n "s/^$2=//p"; }

case "$cmd" in
start)
    pgdir=$3
    bash "$0" stop "$dir" || true
    mkdir -p "$dir"
    server=$(cat "$pgdir/conn.txt")
    pgport=$(value_of "$server" Port)
    pgpassword=$(value_of "$server" Pwd)
    srv=$(mktemp -d /tmp/kiosk-pooler.XXXXXX)
    printf '%s\n' "$srv" >"$dir/pooler-dir"
    password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
    PGPASSWORD=$pgpassword "$bindir/psql" -q -h 127.0.0.1 -p "$pgport" -U kiosk -d kiosk \
        -v ON_ERROR_STOP=1 >/dev/null <<SQL
do \$\$ begin
    if not exists (select from pg_roles where rolname = 'kiosk_pooled') then
        create role kiosk_pooled login;
    end if;
end \$\$;
alter role kiosk_pooled password '$password';
alter role kiosk_pooled set default_transaction_read_only = on;
SQL
    (umask 077 && printf '"kiosk_pooled" "%s"\n' "$password" >"$srv/users.txt")
    for attempt in 1 2 3 4 5 6 7 8; do
        port=$((20000 + (RANDOM % 20000)))
        cat >"$srv/pooler.ini" <<INI
[databases]
kiosk = host=127.0.0.1 port=$pgport dbname=kiosk
[pgbouncer]
listen_addr = 127.0.0.1
listen_port = $port
unix_socket_dir =
auth_type = scram-sha-256
auth_file = $srv/users.txt
pool_mode = transaction
default_pool_size = 2
max_client_conn = 200
logfile = $srv/pooler.log
pidfile = $srv/pooler.pid
INI
        ((EUID == 0)) && chown -R postgres "$srv"
        if as_owner "$pooler" -d -q "$srv/pooler.ini" 2>>"$srv/start.log"; then
            # Up once its log says so (a port another process holds would answer a probe too);
            # no login yet, so that the pool starts cold.
            for wait in $(seq 50); do
                if grep -q "process up" "$srv/pooler.log" 2>/dev/null; then
                    grep -q "listening on 127.0.0.1:$port" "$srv/pooler.log" && break 2
                    break
                fi
                grep -q FATAL "$srv/pooler.log" 2>/dev/null && break
                sleep 0.1
            done
            kill "$(cat "$srv/pooler.pid" 2>/dev/null)" 2>/dev/null || true
            rm -f "$srv/pooler.log"
        fi
        port=
    done
    [[ -n "$port" ]] || { cat "$srv/start.log" "$srv/pooler.log" >&2 2>/dev/null; exit 1; }
    (umask 077 && printf 'Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=%s;Database=kiosk;Uid=kiosk_pooled;Pwd=%s\n' \
        "$port" "$password" >"$dir/conn.txt")
    ;;
stop)
    if [[ -f "$dir/pooler-dir" ]]; then
        srv=$(cat "$dir/pooler-dir")
        if [[ -f "$srv/pooler.pid" ]]; then
            kill "$(cat "$srv/pooler.pid")" 2>/dev/null || true
            for wait in $(seq 50); do
                kill -0 "$(cat "$srv/pooler.pid" 2>/dev/null)" 2>/dev/null || break
                sleep 0.1
            done
        fi
        rm -rf "$srv"
    fi
    rm -rf "$dir"
    ;;
*)
    echo "usage: $0 start DIR PGDIR | stop DIR" >&2
    exit 2
    ;;
esac
