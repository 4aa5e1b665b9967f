#!/usr/bin/env bash
# Builds the Debian package from a Release build, checks it with lintian, installs it with
# dpkg, starts kiosk through the installed menu entry under Xvfb, and removes it again,
# which must leave /usr as it was. Installing a package needs root: outside CI the test
# explains and stops; in CI (CI=true) that is a failure.
set -euo pipefail
# package-test.sh [BUILD]: BUILD is a Release build made already (the test command's); without
# it, one is made in build-release.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-release}
work=$build/package-test

fail() {
    echo "package: $*" >&2
    exit 1
}

if ((EUID != 0)); then
    echo "package: installing the package needs root; run this as root (CI does)." >&2
    [[ ${CI:-} == true ]] && exit 1
    exit 0
fi
if dpkg-query -W -f='${Status}' kiosk 2>/dev/null | grep -q 'install ok installed'; then
    fail "a kiosk package is installed already; this test will not replace or remove it"
fi

if (($# == 0)); then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKIOSK_TESTS=OFF -DKIOSK_BENCH=OFF >/dev/null
    cmake --build "$build" -j"$(nproc)"
fi
grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" || fail "$build is not a Release build"
# The package holds what the install rules name, never the tests or benchmarks built beside.
rm -rf "$build/package" "$work"
mkdir -p "$work"
(cd "$build" && cpack -G DEB -B "$build/package" >"$work/cpack.log") || fail "$(cat "$work/cpack.log")"
deb=$(ls "$build"/package/kiosk_*.deb)

version=$(sed -n 's/^project(kiosk VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is not $version"
for field in Depends Recommends Suggests Section Priority Maintainer Description; do
    [[ -n $(dpkg-deb -f "$deb" "$field") ]] || fail "the package has no $field"
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "Depends lacks the Qt libraries"
dpkg-deb -f "$deb" Depends | grep -q libodbc || fail "Depends lacks the ODBC driver manager"
# The first start from the menu opens the SQLite demo.
dpkg-deb -f "$deb" Depends | grep -q libsqliteodbc || fail "Depends lacks the SQLite ODBC driver"
dpkg-deb -f "$deb" Depends | grep -q qt6-translations-l10n || fail "Depends lacks Qt's translations"

# lintian: errors fail; the warnings left are printed.
lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
cat "$work/lintian.txt" >&2
grep -q '^E:' "$work/lintian.txt" && fail "lintian reports errors"

snapshot() { find /usr -xdev \( -type f -o -type l -o -type d \) 2>/dev/null | sort; }
snapshot >"$work/usr-before"

kiosk_pid=''
source "$root/tests/install/xvfb.sh"
cleanup() {
    [[ -n $kiosk_pid ]] && kill "$kiosk_pid" 2>/dev/null || true
    xvfb_stop
    dpkg -r kiosk >/dev/null 2>&1 || true
}
trap cleanup EXIT

dpkg -i "$deb" >"$work/dpkg-i.log" 2>&1 || fail "dpkg -i failed: $(cat "$work/dpkg-i.log")"
entry=/usr/share/applications/org.example.kiosk.desktop
[[ -f $entry ]] || fail "no desktop entry installed"
exec_line=$(sed -n 's/^Exec=//p' "$entry")

# The menu entry as a new user starts it: in the home folder, with nothing there yet.
xvfb_start "$work"
mkdir -p "$work/home"
(cd "$work/home" && exec env -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME -u XDG_DATA_HOME \
    HOME="$work/home" $exec_line) >"$work/kiosk.log" 2>&1 &
kiosk_pid=$!
kiosk_window "$kiosk_pid" 'Задача №1' "$work/kiosk.log" >/dev/null || fail "the main window did not appear"
kill "$kiosk_pid"
wait "$kiosk_pid" 2>/dev/null || true
kiosk_pid=''
xvfb_stop

dpkg -r kiosk >"$work/dpkg-r.log" 2>&1 || fail "dpkg -r failed: $(cat "$work/dpkg-r.log")"
snapshot >"$work/usr-after"
diff -u "$work/usr-before" "$work/usr-after" >&2 || fail "removing the package left /usr changed"
dpkg-query -W -f='${Status}' kiosk 2>/dev/null | grep -q 'ok installed' && fail "kiosk is still installed"
echo "package: ok ($deb)"
