#!/usr/bin/env bash
# A chain laid out as docs/data.md's chain recipe (its SQL blocks run as they stand) on a
# PostgreSQL server of its own, the log loaded with COPY, read with one login and the kiosk
# list's schema column. kiosk-report --kiosks --sales --date at --jobs 1, 2 and the processor
# count, against chain_fetch on the same connection strings at the same jobs: a bare fetch of
# the same rows, logins alone, and the counts grouped by the server. Prints kiosks per second,
# the ratio to the bare fetch (the aim: at most 1.15x), the logins' share of the run, peak
# memory, and a projection to 10,000 kiosks x 300 titles x 2 years.
#
# Usage: chain_sales_bench.sh <kiosk-report> <chain_fetch> <pg-fixture.sh> <data.md>
#                             [kiosks=200] [titles=150] [days=365]
set -euo pipefail
report=$1 fetch=$2 fixture=$3 guide=$4 kiosks=${5:-200} titles=${6:-150} days=${7:-365}

source "$(dirname "${BASH_SOURCE[0]}")/bench_setup.sh"
scratch kiosk-chain-sales-bench
start_server "$fixture"
# A recipe of the guide by name.
recipe() { awk -v name="$1" '$0 == "```sql recipe=" name { on = 1; next } on && /^```/ { exit }
    on { print }' "$guide"; }

start=$(now)
recipe postgresql-chain-tables | sql
# The key is built once the log is in: faster than keeping it up row by row.
sql -c 'alter table chain.sales drop constraint sales_pkey'
sql -c "insert into chain.newspapers select g, 'Издание ' || g, 10 + g % 7, 6 + g % 5, 1
        from generate_series(1, $titles) g"
for ((d = 0; d < days; d++)); do date -u -d "2025-01-01 +$d day" +%F; done >"$work/days"
awk -v kiosks="$kiosks" -v titles="$titles" 'BEGIN { OFS = "\t" }
    { day[n++] = $1 }
    END {
        for (k = 1; k <= kiosks; k++) {
            code = sprintf("k%04d", k)
            for (d = 0; d < n; d++)
                for (t = 1; t <= titles; t++) {
                    delivered = 10 + (k * 7 + t * 3) % 40
                    short = (d * 13 + t * 7 + k) % 9
                    sold = delivered - short
                    print code, day[d], t, delivered, sold
                }
        }
    }' "$work/days" | sql -c 'copy chain.sales from stdin'
sql -c 'alter table chain.sales add primary key (kiosk, date, newspaper_id) include (delivered, sold)'
sql -c 'vacuum analyze chain.sales'
recipe postgresql-chain |
    sed "s/array\['k01', 'k02'\]/array(select format('k%s', lpad(g::text, 4, '0')) from generate_series(1, $kiosks) g)/" |
    sql
loaded=$(since "$start")

printf '%s\r\n' "$server" >"$work/chain.txt"
for ((k = 1; k <= kiosks; k++)); do
    printf 'k%04d\tchain.txt\tk%04d\n' "$k" "$k"
done >"$work/kiosks.tsv"
date=$(date -u -d "2025-01-01 +$days day" +%F)

# Seconds and peak resident kB of a command, its output to $work/out.
measure() { /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/out"; cat "$work/time"; }

# The pages in the operating system's cache before anything is timed.
"$fetch" rows "$(nproc)" "$work/kiosks.tsv" >/dev/null

printf 'kiosks: %d, titles: %d, days: %d (%d log rows), processors: %d, loaded in %.0f s\n' \
    "$kiosks" "$titles" "$days" $((kiosks * titles * days)) "$(nproc)" "$loaded"
printf '%5s %9s %9s %9s %7s %9s %7s %9s %9s %9s\n' jobs report_s kiosks/s bare_s ratio \
    logins_s share report_MB bare_MB grouped
results=()
for jobs in 1 2 "$(nproc)"; do
    read -r rs rkb < <(measure "$report" --kiosks "$work/kiosks.tsv" --sales --date "$date" \
        --format csv --jobs "$jobs")
    records=$(grep -c ',ok,' "$work/out" || true)
    [[ $records -eq $((kiosks * titles)) ]] || { echo "report: $records ok records" >&2; exit 1; }
    read -r bs bkb < <(measure "$fetch" rows "$jobs" "$work/kiosks.tsv")
    read -r _ _ ls < <("$fetch" login "$jobs" "$work/kiosks.tsv")
    read -r _ _ gs < <("$fetch" grouped "$jobs" "$work/kiosks.tsv")
    read -r _ _ rows_s < <("$fetch" rows "$jobs" "$work/kiosks.tsv")
    awk -v j="$jobs" -v rs="$rs" -v bs="$bs" -v ls="$ls" -v rkb="$rkb" -v bkb="$bkb" -v gs="$gs" \
        -v rows_s="$rows_s" -v n="$kiosks" 'BEGIN {
        printf "%5d %9.2f %9.1f %9.2f %6.2fx %9.2f %6.0f%% %9.0f %9.0f %8.2fx\n", j, rs, n / rs,
            bs, rs / bs, ls, 100 * ls / rs, rkb / 1024, bkb / 1024, gs / rows_s
    }'
    results+=("$jobs $rs $ls")
done
echo "grouped: the server's grouped counts against the row fetch (bare, same jobs); below 1x wins"

# The same connection string with the driver's fetch set by hand: each result held whole, and
# blocks four times the default.
for setting in UseDeclareFetch=0 "UseDeclareFetch=1;Fetch=16384"; do
    printf '%s;%s\r\n' "$server" "$setting" >"$work/chain.txt"
    for jobs in 1 "$(nproc)"; do
        read -r ws wkb < <(measure "$report" --kiosks "$work/kiosks.tsv" --sales --date "$date" \
            --format csv --jobs "$jobs")
        awk -v ws="$ws" -v wkb="$wkb" -v j="$jobs" -v s="$setting" 'BEGIN {
            printf "%s at --jobs %d: %.2f s, %.0f MB\n", s, j, ws, wkb / 1024
        }'
    done
done
printf '%s\r\n' "$server" >"$work/chain.txt"

# 10,000 kiosks x 300 titles x 730 days: a kiosk's logins cost the same, its rows scale with
# titles x days.
for entry in "${results[@]}"; do
    read -r jobs rs ls <<<"$entry"
    awk -v j="$jobs" -v rs="$rs" -v ls="$ls" -v n="$kiosks" -v t="$titles" -v d="$days" 'BEGIN {
        scale = (300 * 730) / (t * d)
        per = (ls + (rs - ls) * scale) / n
        printf "projected at --jobs %d: 10,000 kiosks x 300 titles x 2 years in %.1f min\n", j,
            per * 10000 / 60
    }'
done
