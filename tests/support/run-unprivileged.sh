#!/usr/bin/env bash
# run-unprivileged.sh BINARY [ARGS...]: runs a test binary as "nobody", since root passes every
# permission check. The checkout may lie in a folder nobody cannot enter (root's home, a
# mktemp -d folder), so the binary, and the leak suppressions it is told to read, are copied to
# a folder of their own first.
set -euo pipefail
binary=$1
shift
dir=$(mktemp -d /tmp/kiosk-unprivileged.XXXXXX)
trap 'rm -rf "$dir"' EXIT
chmod 755 "$dir"
install -m 755 "$binary" "$dir/"
if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]*) ]]; then
    install -m 644 "${BASH_REMATCH[1]}" "$dir/lsan.supp"
    LSAN_OPTIONS=${LSAN_OPTIONS/${BASH_REMATCH[1]}/$dir/lsan.supp}
fi
cd "$dir"
runuser -u nobody -- "$dir/$(basename "$binary")" "$@"
