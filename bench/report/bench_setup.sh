# shellcheck shell=bash
# What the chain benches share, sourced by each: a scratch folder removed on exit, a
# PostgreSQL server of the bench's own in it, and wall times.

# scratch NAME: a new folder $work under /tmp, removed (its server stopped) when the bench ends.
scratch() {
    work=$(mktemp -d "/tmp/$1.XXXXXX")
    trap cleanup EXIT
}
cleanup() {
    if [[ -n ${server_fixture:-} ]]; then
        bash "$server_fixture" stop "$work/pg" >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}

# start_server FIXTURE: a server in $work/pg through the tests' fixture script; sets server
# (its connection string), port, password and psql.
start_server() {
    server_fixture=$1
    bash "$server_fixture" start "$work/pg"
    server=$(cat "$work/pg/conn.txt")
    port=$(sed -n 's/.*Port=\([0-9]*\).*/\1/p' <<<"$server")
    password=$(sed -n 's/.*Pwd=\([^;]*\).*/\1/p' <<<"$server")
    psql=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)/psql
}

# sql ARGS...: psql on the bench's server as its login, stopping at the first error.
sql() {
    PGPASSWORD=$password "$psql" -q -h 127.0.0.1 -p "$port" -U kiosk -d kiosk \
        -v ON_ERROR_STOP=1 "$@"
}

now() { date +%s.%N; }
# since START: the seconds from START (a now) until now.
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { print b - a }'; }
