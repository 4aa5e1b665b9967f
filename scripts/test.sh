#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the suite built once, with
# AddressSanitizer + UndefinedBehaviorSanitizer; a Release build of the programs and benches,
# from which the Debian package is made (installed and removed again, as root); and the fuzzers
# for a fixed time. Compiling is most of the time on a fresh machine, so the tests are compiled
# once, not once per build; and most of the suite waits on servers, windows and time-outs rather
# than computing, so the Release build and the fuzzers are made while it runs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)
bash "$root/scripts/deps.sh" --test

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"

logs=$root/build-logs
rm -rf "$logs"
mkdir -p "$logs"
background=()
# On a failure, nothing started in the background outlives the command.
stop_tree() {
    local child
    for child in $(pgrep -P "$1" 2>/dev/null); do stop_tree "$child"; done
    kill "$1" 2>/dev/null || true
}
trap 'for pid in "${background[@]}"; do stop_tree "$pid"; done' EXIT

step() { echo "== $* ($(date +%T))" >&2; }
# build DIR CMAKE-ARGS...: one translation unit per batch of up to 16 sources, which halves the
# compiler's work for a build made from scratch. A batch hides a missing include that an
# earlier file of it has made, so the tests are compiled each on its own in the sanitizer build
# (KIOSK_PLAIN_TESTS), as a plain build of a fresh clone does, and so are the pure rooms in the
# fuzzers' build (-DCMAKE_UNITY_BUILD=OFF after these arguments). The programs and benches stay
# in batches: compiling them one file at a time too would take the command past its budget.
build() {
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 "$@" >"$logs/${dir##*/}-configure.log" 2>&1 ||
        { cat "$logs/${dir##*/}-configure.log" >&2; return 1; }
    cmake --build "$dir" -j"$jobs"
}
suite() { (cd "$1" && ctest --output-on-failure --no-tests=error -j"$jobs"); }
# waitfor PID LOG: the background step's status; its output is shown when it failed.
waitfor() {
    if ! wait "$1"; then
        cat "$2" >&2
        echo "== failed: see $2" >&2
        return 1
    fi
}

step "sanitizer build with the tests"
mkdir -p "$root/build" "$root/build-asan" "$root/build-fuzz"
# Line tables only: enough for the sanitizers' stack traces, at a fraction of the size.
build "$root/build-asan" -DKIOSK_SANITIZE=ON -DKIOSK_TESTS=ON -DKIOSK_PLAIN_TESTS=ON \
    -DKIOSK_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1

step "Release build and fuzzers, in the background (logs: $logs/release.log, $logs/fuzz.log)"
# The benches are built (not run) so that they keep compiling.
build "$root/build" -DCMAKE_BUILD_TYPE=Release -DKIOSK_TESTS=OFF -DKIOSK_BENCH=ON \
    >"$logs/release.log" 2>&1 &
release=$!
background+=("$release")
(
    set -e
    # After the Release build: two compilers at once would only slow the suite's servers.
    while kill -0 "$release" 2>/dev/null; do sleep 2; done
    build "$root/build-fuzz" -DKIOSK_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=OFF -DKIOSK_FUZZ_SECONDS=10
    cd "$root/build-fuzz"
    ctest --output-on-failure --no-tests=error -j"$jobs"
) >"$logs/fuzz.log" 2>&1 &
fuzz=$!
background+=("$fuzz")

step "tests under ASan+UBSan"
suite "$root/build-asan"
step "waiting for the Release build"
waitfor "$release" "$logs/release.log"
step "Debian package"
bash "$root/scripts/package-test.sh" "$root/build"
step "waiting for the fuzzers"
waitfor "$fuzz" "$logs/fuzz.log"
tail -n 5 "$logs/fuzz.log"
step "all tests passed"
