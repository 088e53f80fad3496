# Sourced by the scripts that drive the real program: an X server of their own, and ending the
# processes they started.

# Ends a process we started: politely first, then for good if it does not go.
end_process() {
    local pid="$1"
    kill -TERM "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# Starts Xvfb on a display nobody uses, between the two numbers given; when another server
# takes the number first, ours gives up and the next number is tried. Sets xvfb to its pid and
# exports DISPLAY; returns 1 when no server could be started.
start_xvfb() {
    local first="$1" last="$2" log="$3" n
    xvfb=""
    for n in $(seq "$first" "$last"); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$log" 2>&1 &
        xvfb=$!
        for _ in $(seq 50); do
            kill -0 "$xvfb" 2>/dev/null || break
            DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break
            sleep 0.1
        done
        if kill -0 "$xvfb" 2>/dev/null && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
            export DISPLAY=":$n"
            return 0
        fi
        end_process "$xvfb"
        xvfb=""
    done
    return 1
}
