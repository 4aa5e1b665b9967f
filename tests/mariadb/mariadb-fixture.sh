#!/usr/bin/env bash
# Starts (start DIR) or stops (stop DIR) a throwaway MariaDB server on 127.0.0.1 for the tests.
# On success DIR/conn.txt holds an ODBC connection string for the server as the user "kiosk",
# who may create databases. Table names are case-insensitive (lower_case_table_names=1), as the
# program needs for Tab1 and tab1, and double quotes quote names as in the other engines.
set -euo pipefail
cmd=$1
dir=$2

server=$(command -v mariadbd || ls /usr/sbin/mariadbd 2>/dev/null || true)
install_db=$(command -v mariadb-install-db || true)
client=$(command -v mariadb || true)
[[ -x "$server" && -x "$install_db" && -x "$client" ]] || {
    echo "MariaDB server binaries not found (scripts/deps.sh --test)" >&2
    exit 1
}

# The connector's name as Debian registers it; a machine without the entry still finds the
# library by its path.
driver="MariaDB Unicode"
if ! odbcinst -q -d -n "$driver" >/dev/null 2>&1; then
    driver=$(ls /usr/lib/*/odbc/libmaodbc.so 2>/dev/null | head -n 1)
    [[ -n "$driver" ]] || { echo "MariaDB ODBC driver not found (odbc-mariadb)" >&2; exit 1; }
fi

user=$(id -un)

case "$cmd" in
start)
    bash "$0" stop "$dir" || true
    mkdir -p "$dir"
    srv=$(mktemp -d /tmp/kiosk-mariadb.XXXXXX)
    printf '%s\n' "$srv" >"$dir/server-dir"
    opts=(--no-defaults --datadir="$srv/data" --user="$user" --lower-case-table-names=1
          --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci)
    "$install_db" "${opts[@]}" --auth-root-authentication-method=socket --skip-test-db \
        >"$srv/install.log" 2>&1 || { cat "$srv/install.log" >&2; exit 1; }
    password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
    ready() { "$client" --no-defaults --socket="$srv/sock" -uroot -e 'select 1' >/dev/null 2>&1; }
    # A loaded machine can take long to start the server: it is waited for as long as it runs,
    # within CTest's 180 s for the whole start, and another port is tried only when it has
    # ended (its port was taken). Killing a slow start and retrying would fail the same way.
    deadline=$((SECONDS + 150))
    for attempt in 1 2 3 4 5 6 7 8; do
        port=$((20000 + (RANDOM % 20000)))
        "$server" "${opts[@]}" --bind-address=127.0.0.1 --port="$port" --socket="$srv/sock" \
            --pid-file="$srv/server.pid" --log-error="$srv/server.log" --skip-name-resolve \
            --sql-mode=ANSI_QUOTES,STRICT_TRANS_TABLES --innodb-flush-log-at-trx-commit=0 \
            --innodb-buffer-pool-size=32M >/dev/null 2>&1 &
        pid=$!
        until ready; do
            kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)) || break
            sleep 0.2
        done
        ready && break
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        port=
        ((SECONDS < deadline)) || break
    done
    [[ -n "$port" ]] || { cat "$srv/server.log" >&2; exit 1; }
    "$client" --no-defaults --socket="$srv/sock" -uroot <<SQL
create user 'kiosk'@'127.0.0.1' identified by '$password';
grant all privileges on *.* to 'kiosk'@'127.0.0.1';
SQL
    (umask 077 && printf 'Driver={%s};Server=127.0.0.1;Port=%s;Uid=kiosk;Pwd=%s;Charset=utf8mb4\n' \
        "$driver" "$port" "$password" >"$dir/conn.txt")
    ;;
stop)
    if [[ -f "$dir/server-dir" ]]; then
        srv=$(cat "$dir/server-dir")
        if [[ -f "$srv/server.pid" ]]; then
            pid=$(cat "$srv/server.pid")
            kill "$pid" 2>/dev/null || true
            for wait in $(seq 1 150); do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.2
            done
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
