# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that drive the real program: an X server of their own, the program's
# windows on it, and ending the processes they started. A script starts with begin_script,
# which sets what the other helpers use: work (its temporary folder, where the logs go), binary
# (the program), shots (the folder for screenshots), game (the pid of the running program, ""
# when none runs) and xvfb.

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
# exports DISPLAY; returns 1 when no server could be started. The screen is 1024 × 768 unless
# xvfb_screen says otherwise (such as 3840x2160x24).
start_xvfb() {
    local first="$1" last="$2" log="$3" n
    xvfb=""
    for n in $(seq "$first" "$last"); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 "${xvfb_screen:-1024x768x24}" -nolisten tcp >"$log" 2>&1 &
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

# The start of every script: the program and the folder for screenshots from its two
# arguments, a temporary folder as the working directory that also holds the settings, and an
# X server of its own on a display between the two numbers given; cleaned up at exit.
#   begin_script <zorblet binary> <folder for screenshots> <first display> <last display>
begin_script() {
    binary="$1"
    shots="$2"
    mkdir -p "$shots"
    work="$(mktemp -d)"
    export XDG_CONFIG_HOME="$work/config"
    export XDG_DATA_HOME="$work/data"
    cd "$work" || exit 1
    game=""
    xvfb=""
    trap cleanup EXIT
    start_xvfb "$3" "$4" "$work/xvfb.log" || fail "no X server could be started"
}

# A window manager on the script's X server, for what needs focus and frames as on a desktop;
# ended before the rest at exit.
start_window_manager() {
    openbox >"$work/openbox.log" 2>&1 &
    wm=$!
    trap 'end_process "$wm"; cleanup' EXIT
    sleep 1
}

# Ends whatever still runs and removes the temporary folder.
cleanup() {
    [ -n "${game:-}" ] && end_process "$game"
    [ -n "${xvfb:-}" ] && end_process "$xvfb"
    rm -rf "$work"
}

# Fails the script with the given reason, showing what the program wrote.
fail() {
    echo "FAILED: $*" >&2
    local log
    for log in "$work"/game*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; cat "$log" >&2; }
    done
    exit 1
}

# Starts the program with its output going to the given log in the work folder; sets game.
start_game() {
    "$binary" >"$work/$1" 2>&1 &
    game=$!
}

# Asks the program to end: it must end within the given seconds (10 by default) and with
# status 0. With a count, that many SIGTERMs go out back to back.
# shellcheck disable=SC2120 # the seconds are optional
stop_game() {
    local seconds="${1:-10}" count="${2:-1}"
    kill -TERM "$game"
    for _ in $(seq 2 "$count"); do
        kill -TERM "$game" 2>/dev/null || true
    done
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game" 2>/dev/null && fail "the game did not end within $seconds s of SIGTERM"
    local status=0
    wait "$game" || status=$?
    game=""
    [ "$status" -eq 0 ] || fail "the game ended with status $status"
}

# A screenshot of the whole screen into the folder for screenshots (shots).
shot() {
    import -window root "$shots/$1"
}

# Whether the file holds the bytes given.
has_name_bytes() {
    LC_ALL=C grep -q -a -e "$2" "$1"
}

# A visible window with the given title and, when given, client size such as 500x425 (the
# splash window has the same title as the main window).
window_of() {
    local title="$1" size="${2:-}" id
    for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
        if [ -z "$size" ] || xdotool getwindowgeometry "$id" 2>/dev/null | grep -q "Geometry: $size\$"; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# The same, waited for up to 20 s; returns 1 when no such window appears.
wait_for_window() {
    local id
    for _ in $(seq 200); do
        if id="$(window_of "$@")"; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Sets X and Y to the client position of a window, WIDTH and HEIGHT to its client size.
window_position() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
}

# Sets menu_x and menu_y to the top-left corner of the menu panel, centred in the main window
# given, and what window_position sets.
# shellcheck disable=SC2034 # menu_x and menu_y are for the scripts that source this
menu_position() {
    window_position "$1"
    menu_x=$((X + (WIDTH - 385) / 2))
    menu_y=$((Y + (HEIGHT - 401) / 2))
}

# The glass of a screenshot whose top-left corner is at the given screen position, one line a
# row and one character a cell: '#' where a block lies, '.' where the glass is empty. The
# middle of a cell is dark on an empty glass, grid lines included, and bright on any block;
# sampling every 18th pixel from the middle of the first cell gives just those.
glass_cells() {
    local file="$1" x="$2" y="$3"
    convert "$file" -crop "162x396+$((x + 9))+$((y + 9))" +repage \
        -define sample:offset=0 -sample '9x22!' txt:- | awk -F'[,: ()]+' '
        NR == 1 { depth = $4 + 0; if (depth <= 0) depth = 255; next }
        {
            bright = $3; if ($4 > bright) bright = $4; if ($5 > bright) bright = $5
            cell[$2, $1] = bright * 255 / depth >= 140 ? "#" : "."
        }
        END {
            for (row = 0; row < 22; row++) {
                line = ""
                for (column = 0; column < 9; column++)
                    line = line cell[row, column]
                print line
            }
        }'
}

# "<leftmost> <rightmost> <blocks>" of what lies in a glass, "none" when it is empty.
glass_extent() {
    awk '{ for (c = 1; c <= length($0); c++) if (substr($0, c, 1) == "#") {
               blocks++; if (left == "" || c - 1 < left) left = c - 1; if (c - 1 > right) right = c - 1 } }
         END { if (blocks) print left, right, blocks; else print "none" }'
}

# Sets left_x and right_x to the screen position of the two glasses of a game for two in the
# main window given (player 2's on the left), glass_y to their top, and what window_position
# sets; the mouse goes out of the way, between the panels.
# shellcheck disable=SC2034 # the positions are for the scripts that source this
two_glasses() {
    window_position "$1"
    xdotool mousemove $((X + 305)) $((Y + 212))
    left_x=$((X + 14))
    right_x=$((X + 305 + 14))
    glass_y=$((Y + 14))
}
