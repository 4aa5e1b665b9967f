# Sourced by the tests that start the installed kiosk under a private Xvfb.
# xvfb_start <work folder>: starts Xvfb, exports DISPLAY, and returns once the display answers.
# Some sandboxes leave the local X sockets unusable, so loopback TCP is tried after them.
# kiosk_window <pid> <name> <log>: waits for a visible window whose name matches and prints
# its id; fails when the process ends first or no window comes.
# xvfb_stop: stops the Xvfb started here.

xvfb_pid=''

xvfb_start() {
    local work=$1 transport host
    for transport in local tcp; do
        local args=(-nolisten tcp)
        host=''
        if [[ $transport == tcp ]]; then
            args=(-listen tcp -nolisten unix -nolisten local)
            host=127.0.0.1
        fi
        : >"$work/display"
        Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 "${args[@]}" 3>"$work/display" \
            2>"$work/xvfb-$transport.log" &
        xvfb_pid=$!
        for _ in $(seq 100); do
            [[ -s $work/display ]] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        if [[ -s $work/display ]]; then
            export DISPLAY="$host:$(head -n1 "$work/display")"
            for _ in $(seq 50); do
                xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
                sleep 0.1
            done
        fi
        xvfb_stop
    done
    echo "no X display could be reached: $(cat "$work"/xvfb-*.log)" >&2
    return 1
}

xvfb_stop() {
    [[ -n $xvfb_pid ]] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=''
}

kiosk_window() {
    local pid=$1 name=$2 log=$3 wid
    for _ in $(seq 600); do
        wid=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1 || true)
        if [[ -n $wid ]]; then
            echo "$wid"
            return 0
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "kiosk ended before a window named '$name' appeared: $(cat "$log")" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "no window named '$name' appeared: $(cat "$log")" >&2
    return 1
}
