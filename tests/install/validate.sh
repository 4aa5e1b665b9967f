#!/usr/bin/env bash
# Runs Debian's validator for one kind of installed file; any complaint fails.
# Usage: validate.sh desktop|metainfo|man <file>...
set -euo pipefail
kind=$1
shift
status=0
for file in "$@"; do
    case $kind in
    desktop) out=$(desktop-file-validate "$file" 2>&1) || status=1 ;;
    metainfo) out=$(appstreamcli validate --no-net --pedantic "$file" 2>&1) || status=1 ;;
    # man reports the formatter's warnings on stderr; the page itself is thrown away.
    man) out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null) || status=1 ;;
    *)
        echo "unknown kind $kind" >&2
        exit 2
        ;;
    esac
    if [[ $kind == metainfo ]]; then
        # The summary line is not a complaint.
        out=$(grep -v '^✔ Validation was successful' <<<"$out" | grep -v '^$' || true)
    fi
    if [[ -n $out ]]; then
        echo "$file:" >&2
        echo "$out" >&2
        status=1
    fi
done
exit $status
