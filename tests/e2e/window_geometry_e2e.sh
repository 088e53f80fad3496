#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The window's geometry asked for on the command line (Qt's -qwindowgeometry, X11's -geometry):
# a size beyond the screen gives a window no larger than the screen (on a screen without a
# window manager, the whole screen), and the program's peak memory at its menu stays near that
# of a start without the option; a size and place that fit are kept.
#   window_geometry_e2e.sh <zorblet binary> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

begin_script "$1" "$2" 2041 2080
screen_width=1024
screen_height=768

# The program's peak resident memory so far, in kB.
peak_memory() {
    awk '/^VmHWM:/ { print $2 }' "/proc/$game/status"
}

# The sizes of the program's visible windows, for a failure's message.
window_sizes() {
    xdotool search --onlyvisible --name '^ЗОРБЛЕТ$' getwindowgeometry %@ 2>/dev/null |
        awk '/Geometry:/ { printf "%s ", $2 }'
}

# start_at_menu <name> <client size> [options]: starts the program with the options and waits
# for its main window at that size; takes a screenshot <name>.png and sets what window_position
# sets and peak to the program's peak memory at its menu.
start_at_menu() {
    local name="$1" size="$2" window
    shift 2
    start_game "$name.log" "$binary" "$@"
    window="$(wait_for_window "ЗОРБЛЕТ" "$size")" ||
        fail "$name: no main window of $size, only windows of $(window_sizes)"
    sleep 1
    kill -0 "$game" 2>/dev/null || fail "$name: the program ended at the menu"
    window_position "$window"
    peak="$(peak_memory)"
    shot "$name.png"
}

start_at_menu plain 500x425
plain_peak="$peak"
stop_game

# No window manager: the screen's available area is the whole screen, which a window asked to
# be larger takes.
for option in -qwindowgeometry -geometry; do
    start_at_menu "huge$option" "${screen_width}x$screen_height" "$option" 99999x99999+0+0
    # The same program on the same machine: a window the screen's size costs some megabytes
    # of pictures more than one of 500 × 425, not a window's worth of gigabytes.
    if [ $((peak * 10)) -ge $((plain_peak * 20)) ]; then
        fail "$option 99999x99999+0+0: peak memory $peak kB against $plain_peak kB without it"
    fi
    stop_game
done

start_at_menu fitting 700x500 -qwindowgeometry 700x500+10+20
[ "$X,$Y" = "10,20" ] || fail "-qwindowgeometry 700x500+10+20: the window is at $X,$Y"
stop_game

echo "window geometry: every case passed"
