#!/usr/bin/env bash
# The real kiosk binary on the demo database under a private Xvfb: the main window appears,
# a real click on the button changes the result field, a screenshot is kept, and closing the
# window ends the program with exit code 0.
# Usage: e2e.sh <kiosk> <x11_close_window> <make-demo.sh> <work folder>
set -euo pipefail
kiosk=$1 closer=$2 makedemo=$3 work=$4

fail() {
    echo "e2e: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
demo=$(bash "$makedemo" "$work/demo")

xvfb_pid='' kiosk_pid=''
cleanup() {
    [[ -n $kiosk_pid ]] && kill "$kiosk_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number.
start_xvfb() {
    local attempt=$1
    shift
    : >"$work/display"
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 "$@" 3>"$work/display" 2>"$work/xvfb-$attempt.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    [[ -s $work/display ]]
}
display_answers() {
    for _ in $(seq 50); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        kill -0 "$xvfb_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
stop_xvfb() {
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=''
}

# Starts Xvfb over one transport and kiosk on it; fails when kiosk could not reach the display,
# so that the next transport can be tried: some sandboxes leave the local X sockets unusable.
run_kiosk_over() {
    local transport=$1
    case $transport in
    local) start_xvfb local -nolisten tcp || return 1 ;;
    tcp) start_xvfb tcp -listen tcp -nolisten unix -nolisten local || return 1 ;;
    esac
    local host=''
    [[ $transport == tcp ]] && host=127.0.0.1
    export DISPLAY="$host:$(head -n1 "$work/display")"
    display_answers || return 1

    (cd "$demo" && exec env -u QT_QPA_PLATFORM "$kiosk") >"$work/kiosk.out" 2>&1 &
    kiosk_pid=$!

    # The main window, once the start-up window has handed over to it.
    for _ in $(seq 600); do
        if ! kill -0 "$kiosk_pid" 2>/dev/null; then
            kiosk_pid=''
            grep -q 'could not connect to display' "$work/kiosk.out" && return 1
            fail "kiosk ended early: $(cat "$work/kiosk.out")"
        fi
        wid=$(xdotool search --onlyvisible --name 'Задача' 2>/dev/null | head -n1 || true)
        [[ -n $wid ]] && return 0
        sleep 0.1
    done
    return 0
}

wid=''
for transport in local tcp; do
    run_kiosk_over "$transport" && break
    echo "e2e: no X display over $transport socket: $(cat "$work"/xvfb-*.log "$work/kiosk.out" 2>/dev/null)" >&2
    stop_xvfb
    [[ $transport == tcp ]] && fail "no X display could be reached"
done
[[ -n $wid ]] || fail "the main window did not appear"
if xdotool search --onlyvisible --name 'Подключение' >/dev/null 2>&1; then
    fail "the start-up window is still visible"
fi
geometry=$(xdotool getwindowgeometry "$wid")
grep -q 'Geometry: 579x326' <<<"$geometry" || fail "unexpected main window geometry: $geometry"

# shot NAME: the window as now on screen in NAME.png, and StaticText1 (328, 304, 79 x 21) in
# NAME-result.png.
shot() {
    import -window "$wid" "$work/$1.png" &&
        convert "$work/$1.png" -crop 79x21+328+304 +repage "$work/$1-result.png"
}
# differing A B: how many pixels of the two labels differ ("" when they cannot be compared).
differing() {
    local pixels
    pixels=$(compare -metric AE "$work/$1-result.png" "$work/$2-result.png" null: 2>&1 || true)
    pixels=${pixels%% *}
    [[ $pixels =~ ^[0-9]+$ ]] && echo "$pixels"
}

# Drawn: the label shows its initial caption (more than one colour), alike in two shots.
drawn=''
for _ in $(seq 100); do
    shot before
    colours=$(convert "$work/before-result.png" -format %k info: 2>/dev/null || echo 0)
    if [[ $colours -gt 1 && -f $work/earlier-result.png && $(differing earlier before) == 0 ]]; then
        drawn=yes
        break
    fi
    cp "$work/before-result.png" "$work/earlier-result.png"
    sleep 0.1
done
[[ -n $drawn ]] || fail "the main window was not drawn"
# The button sits at (0, 304), 321 x 22.
xdotool mousemove --window "$wid" 160 315 click 1

# StaticText1 must change from its initial caption.
changed=''
for _ in $(seq 100); do
    shot kiosk-e2e
    pixels=$(differing before kiosk-e2e)
    if [[ -n $pixels && $pixels -gt 0 ]]; then
        changed=yes
        break
    fi
    sleep 0.1
done
[[ -n $changed ]] || fail "the click changed nothing"

"$closer" "$wid" || fail "could not ask the window to close"
for _ in $(seq 300); do
    kill -0 "$kiosk_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$kiosk_pid" 2>/dev/null && fail "kiosk did not end after its window was closed"
set +e
wait "$kiosk_pid"
code=$?
set -e
kiosk_pid=''
[[ $code -eq 0 ]] || fail "kiosk exited with $code: $(cat "$work/kiosk.out")"
echo "e2e: ok, screenshot in $work/kiosk-e2e.png"
