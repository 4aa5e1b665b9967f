#!/usr/bin/env bash
# A chain of kiosks on one PostgreSQL server, a schema each (a few hundred Tab1 rows and two
# newspapers per kiosk): kiosk-report --kiosks --jobs 4 once, against kiosk-report once per
# kiosk from a shell loop, in one run. Prints both wall times, the time per kiosk and their
# ratio (the aim: at least 4x). Then eight servers that accept a connection and never answer,
# at --jobs 8 --timeout 3: the chain's wall time against the time-out (the aim: at most 2x,
# the logins waiting side by side).
#
# Usage: kiosk_chain_bench.sh <kiosk-report> <pg-fixture.sh> [kiosks] [rows per kiosk]
set -euo pipefail
report=$1 fixture=$2 kiosks=${3:-1000} rows=${4:-300}

source "$(dirname "${BASH_SOURCE[0]}")/bench_setup.sh"
scratch kiosk-chain-bench
start_server "$fixture"

# One script builds every schema on the server side: the set-up stays a few seconds.
sql <<SQL
do \$\$
begin
  for k in 1..$kiosks loop
    execute format('create schema k%s', k);
    execute format('create table k%s.Tab1 (ID integer, Obiom integer, Chisl_pravda integer,
                    Chisl_spid integer)', k);
    execute format('insert into k%s.Tab1 select g, g, (g * 7 + %s) %% 13, (g * 5 + %s) %% 11
                    from generate_series(1, $rows) g', k, k, k);
    execute format('create table k%s.tab2 (Id integer, Gaz varchar(50), Chena_prod decimal(18,1),
                    Chena_zak decimal(18,1), Chena_vozv decimal(18,1))', k);
    execute format('insert into k%s.tab2 values (1, %L, 4.0, 2.5, 0.5), (2, %L, 6.0, 3.5, 1.0)',
                   k, 'Правда', 'Вечер');
  end loop;
end
\$\$;
SQL

mkdir "$work/put"
for ((k = 1; k <= kiosks; k++)); do
    printf '%s;ConnSettings={set search_path to k%s}\r\n' "$server" "$k" >"$work/put/k$k.txt"
    printf 'k%s\tput/k%s.txt\n' "$k" "$k" >>"$work/kiosks.tsv"
done

start=$(now)
"$report" --kiosks "$work/kiosks.tsv" --jobs 4 --format csv >"$work/chain.csv"
chain=$(since "$start")

start=$(now)
for ((k = 1; k <= kiosks; k++)); do
    "$report" --put "$work/put/k$k.txt" --format csv >>"$work/loop.csv"
done
loop=$(since "$start")

# Both ways must have computed every kiosk.
[[ $(grep -c '' "$work/chain.csv") -eq $((1 + 2 * kiosks)) ]] || { echo "chain output short" >&2; exit 1; }
[[ $(grep -c '^1,' "$work/loop.csv") -eq $kiosks ]] || { echo "loop output short" >&2; exit 1; }

awk -v n="$kiosks" -v rows="$rows" -v cpus="$(nproc)" -v loop="$loop" -v chain="$chain" 'BEGIN {
    printf "kiosks: %d, Tab1 rows each: %d, processors: %d\n", n, rows, cpus
    printf "shell loop: %8.2f s  %7.2f ms per kiosk\n", loop, loop * 1000 / n
    printf "--kiosks:   %8.2f s  %7.2f ms per kiosk\n", chain, chain * 1000 / n
    printf "loop / --kiosks: %.1fx\n", loop / chain
}'

# Eight silent servers: each takes connections and never says a word.
python3 -c '
import socket, sys, time
socks = []
for _ in range(8):
    s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(16); socks.append(s)
print(" ".join(str(s.getsockname()[1]) for s in socks), flush=True)
held = []
while True:
    for s in socks:
        s.setblocking(False)
        try:
            held.append(s.accept()[0])
        except BlockingIOError:
            pass
    time.sleep(0.01)
' >"$work/silent.ports" &
silent=$!
trap 'kill $silent 2>/dev/null || true; cleanup' EXIT
while [[ ! -s "$work/silent.ports" ]]; do sleep 0.1; done
: >"$work/silent.tsv"
i=0
for p in $(cat "$work/silent.ports"); do
    i=$((i + 1))
    printf 'Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=%s;Database=k;Uid=u;Pwd=p\r\n' "$p" \
        >"$work/put/silent$i.txt"
    printf 's%s\tput/silent%s.txt\n' "$i" "$i" >>"$work/silent.tsv"
done
timeout=3
start=$(now)
"$report" --kiosks "$work/silent.tsv" --jobs 8 --timeout $timeout --format csv \
    >"$work/silent.csv" 2>/dev/null || true
silentTime=$(since "$start")
[[ $(grep -c 'not found\|missing\|failed' "$work/silent.csv") -ge 8 ]] ||
    { echo "silent chain: not every kiosk reported" >&2; cat "$work/silent.csv" >&2; exit 1; }
awk -v t="$silentTime" -v timeout=$timeout 'BEGIN {
    printf "8 silent servers, --jobs 8 --timeout %d: %6.2f s, %.1fx the time-out\n", timeout, t, t / timeout
}'
