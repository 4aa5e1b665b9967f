#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under /usr and checks the tree: every file in its
# place, one version everywhere, and the installed kiosk-report working on the installed demo.
# Usage: install-tree.sh <cmake> <build folder> <DESTDIR> <version> <app id>
set -euo pipefail
cmake=$1 build=$2 stage=$3 version=$4 id=$5

fail() {
    echo "install: $*" >&2
    exit 1
}

rm -rf "$stage"
DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >"$stage.log" || fail "$(cat "$stage.log")"
usr=$stage/usr

expected=(
    bin/kiosk bin/kiosk-report bin/kiosk-journal libexec/kiosk/start-from-menu
    share/applications/$id.desktop share/applications/$id.journal.desktop
    share/metainfo/$id.metainfo.xml share/metainfo/$id.journal.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/scalable/apps/$id.journal.svg
    share/man/man1/kiosk.1.gz share/man/man1/kiosk-report.1.gz share/man/man1/kiosk-journal.1.gz
    share/kiosk/kiosk-demo.db share/kiosk/demo.sql
    share/doc/kiosk/copyright share/doc/kiosk/changelog.gz share/doc/kiosk/data.md
)
for icon in "$id" "$id.journal"; do
    for size in 16 22 24 32 48 64 128 256; do
        expected+=("share/icons/hicolor/${size}x$size/apps/$icon.png")
        identify -format '%wx%h' "$usr/share/icons/hicolor/${size}x$size/apps/$icon.png" | grep -qx "${size}x$size" ||
            fail "the ${size}x$size icon $icon is not a $size-pixel PNG"
    done
done
for file in "${expected[@]}"; do
    [[ -f $usr/$file ]] || fail "missing $file"
done
for program in bin/kiosk bin/kiosk-report bin/kiosk-journal libexec/kiosk/start-from-menu; do
    [[ -x $usr/$program ]] || fail "$program is not executable"
done
unexpected=$(cd "$usr" && find . -type f | sed 's|^\./||' | grep -vxF -f <(printf '%s\n' "${expected[@]}") || true)
[[ -z $unexpected ]] || fail "unexpected files: $unexpected"

# The version, from the one place the build keeps it.
[[ $("$usr/bin/kiosk-report" --version) == "kiosk-report $version" ]] ||
    fail "kiosk-report --version says $("$usr/bin/kiosk-report" --version)"
[[ $("$usr/bin/kiosk-journal" --version) == "kiosk-journal $version" ]] ||
    fail "kiosk-journal --version says $("$usr/bin/kiosk-journal" --version)"
for page in kiosk kiosk-report kiosk-journal; do
    zcat "$usr/share/man/man1/$page.1.gz" | head -n1 | grep -qF "\"kiosk $version\"" ||
        fail "$page(1) does not give version $version"
done
for metainfo in "$id" "$id.journal"; do
    grep -qF "<release version=\"$version\"" "$usr/share/metainfo/$metainfo.metainfo.xml" ||
        fail "the metainfo $metainfo does not give version $version"
done
zcat "$usr/share/doc/kiosk/changelog.gz" | head -n1 | grep -qF "kiosk ($version)" ||
    fail "the changelog does not start with version $version"

# The installed paths the installed files name.
grep -qx "Exec=/usr/libexec/kiosk/start-from-menu" "$usr/share/applications/$id.desktop" ||
    fail "the desktop entry does not start the installed launcher"
grep -qx "Exec=/usr/libexec/kiosk/start-from-menu kiosk-journal" "$usr/share/applications/$id.journal.desktop" ||
    fail "the journal's desktop entry does not start the installed launcher for kiosk-journal"
zcat "$usr/share/man/man1/kiosk.1.gz" | grep -qF /usr/share/kiosk/demo.sql ||
    fail "kiosk(1) does not name the installed demo"

# The installed kiosk-report on the installed demo database and on one made from the
# installed SQL: both give the demo's decisions.
work=$stage.run
rm -rf "$work"
mkdir -p "$work"
sqlite3 -bail "$work/from-sql.db" <"$usr/share/kiosk/demo.sql"
cat >"$work/expected" <<'TEXT'
Id  Newspaper  Sale  Purchase  Return  Best total  Volume  Profit/day  Returned/day  Sell-out share  Most profitable  Its profit/day  Critical ratio
 1  Правда        5       3.5       1       13192  75           98.73          3.44            0.79  85 !                     100.94            0.38
 2  SPID-инфо    12       8.5       3       22842  55          166.68          2.87            0.75  60 !                     168.69            0.39
! the volume with the highest expected profit per day is not the chosen one
TEXT
for db in "$usr/share/kiosk/kiosk-demo.db" "$work/from-sql.db"; do
    LC_ALL=C.UTF-8 "$usr/bin/kiosk-report" --connect "Driver=SQLite3;Database=$db;NoCreat=1" >"$work/out" ||
        fail "kiosk-report failed on $db"
    diff -u "$work/expected" "$work/out" >&2 || fail "kiosk-report on $db gave other decisions"
done
echo "install: ok"
