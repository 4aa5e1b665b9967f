#!/usr/bin/env bash
# Logins that scale: a chain of 1,000 kiosks on one PostgreSQL server with SCRAM password
# logins (the demo's tables, one login per kiosk), run once as kiosk-report --kiosks --jobs J
# and once as J processes of kiosk-report --shard K/J --jobs 1 side by side, in one run. Prints
# both wall times and their ratio (the aim: at most 1.5x) and the chain's peak memory. Given
# another build of kiosk-report, its --jobs J run is timed too, against the same processes.
#
# Usage: chain_logins_bench.sh <kiosk-report> <pg-fixture.sh> <demo.sql> [kiosks=1000] [jobs=15]
#                              [another kiosk-report]
set -euo pipefail
report=$1 fixture=$2 demo=$3 kiosks=${4:-1000} jobs=${5:-15} other=${6:-}

source "$(dirname "${BASH_SOURCE[0]}")/bench_setup.sh"
scratch kiosk-chain-logins
start_server "$fixture"
# The demo's Tab1 and tab2; its log is SQLite's own.
sed '/create table Prodazhi/,$d' "$demo" | sql
sql -At -c "show password_encryption" | grep -qx scram-sha-256

printf '%s\r\n' "$server" >"$work/put.txt"
for ((k = 1; k <= kiosks; k++)); do printf 'k%s\tput.txt\n' "$k"; done >"$work/kiosks.tsv"

start=$(now)
/usr/bin/time -f '%M %U %S' -o "$work/rss" "$report" --kiosks "$work/kiosks.tsv" --jobs "$jobs" \
    --format csv >"$work/chain.csv"
chain=$(since "$start")

start=$(now)
for ((k = 1; k <= jobs; k++)); do
    "$report" --kiosks "$work/kiosks.tsv" --shard "$k/$jobs" --jobs 1 --format csv \
        >"$work/shard$k.csv" &
done
wait
shards=$(since "$start")

if [[ -n "$other" ]]; then
    start=$(now)
    /usr/bin/time -f '%M %U %S' -o "$work/other-rss" "$other" --kiosks "$work/kiosks.tsv" \
        --jobs "$jobs" --format csv >"$work/other.csv"
    otherTime=$(since "$start")
fi

records() { tail -q -n +2 "$@" | wc -l; }
[[ $(records "$work/chain.csv") == $(records "$work"/shard*.csv) ]] ||
    { echo "the chain and the shards differ in their records" >&2; exit 1; }
printf '%d kiosks, %d SCRAM logins\n' "$kiosks" "$kiosks"
read -r rss user system <"$work/rss"
printf '  --jobs %d (worker processes): %.2f s (%.0f kiosks/s), CPU %.1f s, peak %d KiB\n' \
    "$jobs" "$chain" "$(awk -v n="$kiosks" -v t="$chain" 'BEGIN { print n / t }')" \
    "$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')" "$rss"
printf '  %d processes, --shard K/%d:   %.2f s\n' "$jobs" "$jobs" "$shards"
printf '  ratio: %.2fx (the aim: at most 1.5x)\n' \
    "$(awk -v a="$chain" -v b="$shards" 'BEGIN { print a / b }')"
if [[ -n "$other" ]]; then
    read -r rss user system <"$work/other-rss"
    printf '  %s --jobs %d: %.2f s, %.2fx the processes, CPU %.1f s, peak %d KiB\n' "$other" \
        "$jobs" "$otherTime" "$(awk -v a="$otherTime" -v b="$shards" 'BEGIN { print a / b }')" \
        "$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')" "$rss"
fi
