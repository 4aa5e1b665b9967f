#!/usr/bin/env bash
# Builds kiosk and kiosk-report and starts kiosk on the demo database.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-run" -DKIOSK_TESTS=OFF -DKIOSK_BENCH=OFF >/dev/null
cmake --build "$root/build-run" --target kiosk kiosk-report -j"$(nproc)"
rundir=$(bash "$root/demo/make-demo.sh" "$root/demo/run")
cd "$rundir"
exec "$root/build-run/src/ui/kiosk"
