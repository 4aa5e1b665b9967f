#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a plain Release build with its suite,
# the Debian package made from that build (installed and removed again, as root), the same
# suite under AddressSanitizer + UndefinedBehaviorSanitizer, and the fuzzers for a fixed time.
# Most of the plain suite waits on servers, windows and time-outs rather than computing, so the
# sanitizer build is made meanwhile, and the fuzzers are built and run beside the sanitizer suite.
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
# build DIR CMAKE-ARGS...: one translation unit per batch of sources, which halves the
# compiler's work for a build made from scratch.
build() {
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" -DCMAKE_UNITY_BUILD=ON "$@" >"$logs/${dir##*/}-configure.log" 2>&1 ||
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

step "plain build"
mkdir -p "$root/build" "$root/build-asan" "$root/build-fuzz"
build "$root/build" -DCMAKE_BUILD_TYPE=Release -DKIOSK_TESTS=ON -DKIOSK_BENCH=ON

step "sanitizer build, in the background (log: $logs/asan-build.log)"
# Line tables only: enough for the sanitizers' stack traces, at a fraction of the size.
build "$root/build-asan" -DKIOSK_SANITIZE=ON -DKIOSK_TESTS=ON -DKIOSK_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 >"$logs/asan-build.log" 2>&1 &
asan_build=$!
background+=("$asan_build")

step "tests"
suite "$root/build"
step "Debian package"
bash "$root/scripts/package-test.sh" "$root/build"

step "waiting for the sanitizer build"
waitfor "$asan_build" "$logs/asan-build.log"
step "fuzzers built and run in the background (log: $logs/fuzz.log)"
(
    set -e
    build "$root/build-fuzz" -DKIOSK_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cd "$root/build-fuzz"
    ctest --output-on-failure --no-tests=error -j"$jobs"
) >"$logs/fuzz.log" 2>&1 &
fuzz=$!
background+=("$fuzz")
step "tests under ASan+UBSan"
suite "$root/build-asan"
step "waiting for the fuzzers"
waitfor "$fuzz" "$logs/fuzz.log"
tail -n 5 "$logs/fuzz.log"
step "all tests passed"
