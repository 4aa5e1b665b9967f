#!/usr/bin/env bash
# The installed menu entry under a private Xvfb, started as its Exec line says, with HOME and
# the XDG folders in a scratch folder: the first start makes the demo and Put.txt and shows
# the main window; a second start reuses them; a Put.txt of the user's own is never touched;
# one naming a missing database still ends in the start-up's message. The journal's entry
# starts kiosk-journal through the same launcher: its first start makes the same files, which
# kiosk then uses as they are.
# Usage: launcher.sh <installed desktop entry> <DESTDIR it was installed under> <work folder>
#                    <the journal's installed desktop entry>
set -euo pipefail
entry=$1 stage=$2 work=$3 journal_entry=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xvfb.sh"

fail() {
    echo "launcher: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
kiosk_pid=''
cleanup() {
    [[ -n $kiosk_pid ]] && kill "$kiosk_pid" 2>/dev/null || true
    xvfb_stop
}
trap cleanup EXIT

exec_line=$(sed -n 's/^Exec=//p' "$entry")
[[ -n $exec_line ]] || fail "no Exec line in $entry"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
launcher=$stage$exec_line
[[ -x $launcher ]] || fail "Exec names no installed program: $exec_line"
demo=$(dirname "$launcher")/../../share/kiosk/kiosk-demo.db

xvfb_start "$work"

# Starts the entry with the given environment; sets kiosk_pid.
start() {
    (cd / && exec env -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME -u XDG_DATA_HOME "$@" "$launcher") \
        >"$work/kiosk.log" 2>&1 &
    kiosk_pid=$!
}
stop() {
    kill "$kiosk_pid" 2>/dev/null || true
    wait "$kiosk_pid" 2>/dev/null || true
    kiosk_pid=''
}
# Starts the entry and checks that the main window comes up, under the entry's window class.
start_main_window() {
    start "$@"
    local wid
    wid=$(kiosk_window "$kiosk_pid" 'Задача №1' "$work/kiosk.log") || fail "the main window did not appear"
    xprop -id "$wid" WM_CLASS | grep -q "\"$wm_class\"" ||
        fail "window class $(xprop -id "$wid" WM_CLASS) does not match StartupWMClass=$wm_class"
    stop
}
state() {  # what must not change between starts: content, inode and time of each file
    stat -c '%i %Y %s %a' "$@"
    cat "$@" | md5sum
}

# First start, default XDG folders: the demo is copied and Put.txt names it.
home=$work/home
mkdir -p "$home"
start_main_window HOME="$home"
put=$home/.config/kiosk/Put.txt
db=$home/.local/share/kiosk/kiosk-demo.db
[[ -f $put && -f $db ]] || fail "the first start made no Put.txt or demo database"
[[ $(cat "$put") == "Driver=SQLite3;Database=$db;NoCreat=1" ]] || fail "unexpected Put.txt: $(cat "$put")"
[[ $(stat -c %a "$put") == 600 ]] || fail "Put.txt is readable by others"
cmp -s "$db" "$demo" || fail "the demo copy differs from the installed demo"

# Second start: both files are reused as they are.
before=$(state "$put" "$db")
start_main_window HOME="$home"
[[ $(state "$put" "$db") == "$before" ]] || fail "the second start changed Put.txt or the database"

# The XDG variables choose the folders.
start_main_window HOME="$home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
[[ $(cat "$work/config/kiosk/Put.txt") == "Driver=SQLite3;Database=$work/data/kiosk/kiosk-demo.db;NoCreat=1" ]] ||
    fail "XDG_CONFIG_HOME and XDG_DATA_HOME were not followed"

# A Put.txt of the user's own, here with CR LF and a second line, is left alone and used.
own=$work/own
mkdir -p "$own/config/kiosk"
cp "$demo" "$own/mine.db"
printf 'Driver=SQLite3;Database=%s;NoCreat=1\r\nsecond line\r\n' "$own/mine.db" >"$own/config/kiosk/Put.txt"
before=$(state "$own/config/kiosk/Put.txt")
start_main_window HOME="$own" XDG_CONFIG_HOME="$own/config" XDG_DATA_HOME="$own/data"
[[ $(state "$own/config/kiosk/Put.txt") == "$before" ]] || fail "an existing Put.txt was changed"
[[ ! -e $own/data ]] || fail "a demo was made although Put.txt existed"

# A Put.txt naming a missing database: the message, and nothing made in its place.
missing=$work/missing
mkdir -p "$missing/config/kiosk"
printf 'Driver=SQLite3;Database=%s;NoCreat=1\n' "$missing/gone.db" >"$missing/config/kiosk/Put.txt"
start HOME="$missing" XDG_CONFIG_HOME="$missing/config" XDG_DATA_HOME="$missing/data"
box=$(kiosk_window "$kiosk_pid" "^$wm_class\$" "$work/kiosk.log") || fail "no message box appeared"
# The start-up's one message box, captioned with the program's name (its text is checked by
# the unit tests); no main window; OK ends the program.
xdotool search --onlyvisible --name 'Задача' >/dev/null 2>&1 && fail "a main window appeared"
xdotool mousemove --window "$box" 5 5 click 1
xdotool key Return
for _ in $(seq 100); do
    kill -0 "$kiosk_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$kiosk_pid" 2>/dev/null && fail "kiosk did not end after the message"
code=0
wait "$kiosk_pid" || code=$?
kiosk_pid=''
[[ $code -eq 0 ]] || fail "kiosk exited with $code after the message"
[[ ! -e $missing/gone.db ]] || fail "the missing database was created"

# The journal's entry: the same launcher, told to start kiosk-journal.
journal_exec=$(sed -n 's/^Exec=//p' "$journal_entry")
[[ $journal_exec == "$exec_line kiosk-journal" ]] ||
    fail "the journal's entry does not start the launcher with kiosk-journal: $journal_exec"
journal_class=$(sed -n 's/^StartupWMClass=//p' "$journal_entry")
journal_home=$work/journal-home
mkdir -p "$journal_home"
(cd / && exec env -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$journal_home" \
    LC_ALL=C.UTF-8 "$launcher" kiosk-journal) >"$work/journal.log" 2>&1 &
kiosk_pid=$!
wid=$(kiosk_window "$kiosk_pid" 'Журнал продаж' "$work/journal.log") ||
    fail "the journal's window did not appear"
xprop -id "$wid" WM_CLASS | grep -q "\"$journal_class\"" ||
    fail "window class $(xprop -id "$wid" WM_CLASS) does not match StartupWMClass=$journal_class"
stop
put=$journal_home/.config/kiosk/Put.txt
db=$journal_home/.local/share/kiosk/kiosk-demo.db
[[ -f $put && -f $db ]] || fail "the journal's first start made no Put.txt or demo database"
before=$(state "$put")
start_main_window HOME="$journal_home"
[[ $(state "$put") == "$before" ]] || fail "kiosk changed the Put.txt the journal's first start made"

echo "launcher: ok"
