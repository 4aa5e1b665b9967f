#!/usr/bin/env bash
# A chain of 3,000 kiosks (the demo's SQLite database named 3,000 times) under the limits a
# shared host sets: a 2 GiB address space (ulimit -v) and 20 open files (ulimit -n), each with
# --jobs 32, 64 and 999999, `runs` times each. Every run must give a record per kiosk, each
# "ok", with exit status 0; the script prints the wall time of each setting against the same
# chain without limits at the same jobs, and fails on the first run that loses a record.
#
# Usage: chain_limits_bench.sh <kiosk-report> <make-demo.sh> [kiosks=3000] [runs=5]
set -euo pipefail
report=$1 demo=$2 kiosks=${3:-3000} runs=${4:-5}

source "$(dirname "${BASH_SOURCE[0]}")/bench_setup.sh"
scratch kiosk-chain-limits
bash "$demo" "$work" >/dev/null
for ((k = 1; k <= kiosks; k++)); do printf 'k%s\tPut.txt\n' "$k"; done >"$work/kiosks.tsv"
# run LIMITS JOBS: one chain, its records checked; prints its wall time.
run() {
    local start status
    start=$(now)
    status=0
    (cd "$work" && prlimit $1 -- "$report" --kiosks kiosks.tsv --format csv --jobs "$2" \
        >out.csv 2>err.txt) || status=$?
    local seconds
    seconds=$(since "$start")
    local kiosksSeen okRecords
    kiosksSeen=$(tail -n +2 "$work/out.csv" | cut -d, -f1 | uniq | wc -l)
    okRecords=$(tail -n +2 "$work/out.csv" | awk -F, '$(NF-1) != "ok"' | wc -l)
    if ((status != 0 || kiosksSeen != kiosks || okRecords != 0)); then
        echo "FAILED: $1 --jobs $2: exit $status, $kiosksSeen kiosks, $okRecords not ok" >&2
        head -5 "$work/err.txt" >&2
        exit 1
    fi
    echo "$seconds"
}

printf '%-34s %6s %10s %10s %7s\n' limits jobs seconds unlimited ratio
for jobs in 32 64 999999; do
    base=$(run "--as=unlimited" "$jobs")
    for limits in "--as=2147483648" "--nofile=20" "--as=2147483648 --nofile=20"; do
        for ((r = 1; r <= runs; r++)); do
            seconds=$(run "$limits" "$jobs")
            printf '%-34s %6s %10.2f %10.2f %7.2f\n' "$limits" "$jobs" "$seconds" "$base" \
                "$(awk -v a="$seconds" -v b="$base" 'BEGIN { print a / b }')"
        done
    done
done
echo "every run: $kiosks records of $kiosks kiosks, all ok"
