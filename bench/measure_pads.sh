#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the gamepads cost: the program's CPU time and wake-ups (context switches of its main
# thread) over 10 s at the menu and 10 s in a one-player game, with no pad and with a pad
# plugged in; then its memory (RSS) after 0, 500 and 1000 times a pad plugged in and unplugged
# at the menu, which stays flat when nothing is kept of the pads that went. Runs the program's test build, whose pads exist inside it (tests/e2e), on an X
# server of its own with a window manager, so that the window is active as a player's is.
#   measure_pads.sh <build folder> [another program to measure without a pad, for comparison]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=../tests/e2e/xvfb.sh
source "$root/tests/e2e/xvfb.sh"

build="$(realpath "$1")"
other="${2:+$(realpath "$2")}"
binary="$build/tests/e2e/zorblet_virtual_pads"
[ -x "$binary" ] || { echo "measure_pads: $binary was not built (the tests are off)"; exit 0; }
seconds=10

work="$(mktemp -d)"
xvfb=""
game=""
wm=""
cleanup() {
    [ -n "$game" ] && end_process "$game"
    [ -n "$wm" ] && end_process "$wm"
    [ -n "$xvfb" ] && end_process "$xvfb"
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 431 530 "$work/xvfb.log" || { echo "measure_pads: no X server could be started" >&2; exit 1; }
openbox >"$work/openbox.log" 2>&1 &
wm=$!
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
cd "$work"

# CPU time of all threads in clock ticks, and the context switches of the main thread, where
# the timers and the pads' reading run (as bench/program_probe counts them).
usage() {
    local pid="$1"
    echo "$(awk '{ print $14 + $15 }' "/proc/$pid/stat") \
$(awk '/ctxt_switches/ { n += $2 } END { print n }' "/proc/$pid/status")"
}

# Measures the running program for the given time and prints one line of figures.
measure() {
    local label="$1" cpu0 sw0 cpu1 sw1 ticks
    ticks="$(getconf CLK_TCK)"
    read -r cpu0 sw0 <<<"$(usage "$game")"
    sleep "$seconds"
    read -r cpu1 sw1 <<<"$(usage "$game")"
    awk -v l="$label" -v c=$((cpu1 - cpu0)) -v w=$((sw1 - sw0)) -v s="$seconds" -v t="$ticks" \
        'BEGIN { printf "  %-34s %7.2f %% of a core  %7.1f wake-ups/s\n", l, 100 * c / t / s, w / s }'
}

# Starts a program, waits for its menu and makes its window the active one.
start() {
    "$1" >"$work/game.log" 2>&1 &
    game=$!
    window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" || { echo "measure_pads: no main window" >&2; exit 1; }
    xdotool windowactivate --sync "$window"
    sleep 3
}

# One Player, from the keyboard: the focus starts on the hall-of-fame button, Settings, About
# and One Player follow it.
one_player() {
    for _ in 1 2 3; do
        xdotool key Tab
        sleep 0.2
    done
    xdotool key space
    sleep 1
}

stop() {
    end_process "$game"
    game=""
}

echo "== gamepads: CPU and wake-ups over $seconds s"
if [ -n "$other" ]; then
    start "$other"
    measure "$(basename "$other"), menu"
    one_player
    measure "$(basename "$other"), game"
    stop
fi

start "$binary"
measure "no pad, menu"
one_player
measure "no pad, game"
stop

fifo="$work/pads"
mkfifo "$fifo"
export ZORBLET_TEST_PAD_FIFO="$fifo"
export ZORBLET_TEST_PAD_FOLDER="$work/devices"
start "$binary"
exec 3<>"$fifo"
echo plug >&3
# The short search after a pad appears is over by now.
sleep 5
measure "a pad, menu"
one_player
measure "a pad, game"
xdotool key Escape
sleep 1
measure "a pad, menu after the game"
xdotool windowminimize "$window"
sleep 1
measure "a pad, window minimised"
stop

# A pad plugged in and unplugged, again and again; the program's resident memory is printed
# after 0, 500 and 1000 of them. Every pad must have been taken up by the program before it
# went (the driver's log says how many pads it saw at each line), or the figures mean nothing.
cycles=1000
echo "== gamepads: memory over $cycles pads plugged in and unplugged"
export ZORBLET_TEST_PAD_FOLDER="$work/devices-cycles"
start "$binary"
rss() {
    awk '/^VmRSS:/ { printf "  after %4d pads:  RSS %6.1f MB\n", n, $2 / 1024 }' n="$1" \
        "/proc/$game/status"
}
rss 0
for n in $(seq "$cycles"); do
    echo plug >&3
    sleep 0.05
    echo "unplug $((n - 1))" >&3
    sleep 0.05
    if [ $((n % 500)) -eq 0 ]; then
        sleep 2
        rss "$n"
    fi
done
# A pad still steers after all that: down moves the focus from the first button of the menu.
echo plug >&3
sleep 0.5
echo "press $cycles dpdown" >&3
sleep 0.3
echo "release $cycles dpdown" >&3
sleep 0.5
echo "unplug $cycles" >&3
sleep 0.5
seen="$(grep -c "virtual pads: unplug [0-9]* (.*) 1 seen" "$work/game.log" || true)"
[ "$seen" -eq $((cycles + 1)) ] ||
    { echo "measure_pads: the program took up $seen of $((cycles + 1)) pads" >&2; exit 1; }
grep -q "virtual pads: release $cycles dpdown (active 1, focus btnHallOfFame)" "$work/game.log" &&
    { echo "measure_pads: the last pad did not move the focus" >&2; exit 1; }
stop
