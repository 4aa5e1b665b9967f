#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a plain build, the Debian package
# (installed and removed again, as root), the same tests under AddressSanitizer +
# UndefinedBehaviorSanitizer, and the fuzzers for a fixed time.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)
bash "$root/scripts/deps.sh" --test

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"

run_suite() {  # build-dir, extra cmake args...
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" "$@"
    cmake --build "$dir" -j"$jobs"
    (cd "$dir" && ctest --output-on-failure --no-tests=error -j"$jobs")
}

echo "== tests" >&2
run_suite "$root/build" -DKIOSK_TESTS=ON -DKIOSK_BENCH=ON
echo "== Debian package" >&2
bash "$root/scripts/package-test.sh"
echo "== tests under ASan+UBSan" >&2
run_suite "$root/build-asan" -DKIOSK_SANITIZE=ON -DKIOSK_TESTS=ON -DKIOSK_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
echo "== fuzzers" >&2
cmake -S "$root" -B "$root/build-fuzz" -DKIOSK_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build-fuzz" -j"$jobs"
(cd "$root/build-fuzz" && ctest --output-on-failure --no-tests=error)
echo "== all tests passed" >&2
