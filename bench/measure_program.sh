#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the built program into a folder of its own and measures it there, on an X server of
# its own: start-up, memory, idle and loaded CPU, key latency, beside an empty Qt window, one
# that moves a square on each key and one with a few lines of text (bench/program_probe.cpp).
#   measure_program.sh <build folder> [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=../tests/e2e/xvfb.sh
source "$root/tests/e2e/xvfb.sh"
# shellcheck source=../tests/e2e/sound_server.sh
source "$root/tests/e2e/sound_server.sh"

build="$1"
runs="${2:-3}"
probe="$build/bench/program_probe"
[ -x "$probe" ] || { echo "measure_program: $probe was not built (X11 and XTest needed)" >&2; exit 1; }
# The yardsticks, built beside the probe with the same Qt and build type.
empty="$build/bench/empty_window"
square="$build/bench/square_window"
text="$build/bench/text_window"
for yardstick in "$empty" "$square" "$text"; do
    [ -x "$yardstick" ] || { echo "measure_program: $yardstick was not built" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb=""
pulse=""
game=""
cleanup() {
    [ -n "$game" ] && end_process "$game"
    [ -n "$xvfb" ] && end_process "$xvfb"
    [ -n "$pulse" ] && end_process "$pulse"
    rm -rf "$work"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
binary="$work/prefix/games/zorblet"
[ -x "$binary" ] || { echo "measure_program: no installed program at $binary" >&2; exit 1; }

start_xvfb 221 320 "$work/xvfb.log" || { echo "measure_program: no X server could be started" >&2; exit 1; }
# A sound server of its own with a null sink, so that the sound is played as on a desktop.
start_sound_server "$work" "load-module module-null-sink sink_name=test" \
    || { echo "measure_program: the sound server did not start" >&2; exit 1; }

echo "== the installed program and the yardsticks on $DISPLAY, $runs runs, sound on"
"$probe" "$binary" "$empty" "$square" "$text" "$runs" | tee "$work/sound-on.txt"
echo
echo "== the same with the sound muted in the settings"
ZORBLET_MEASURE_MUTED=1 "$probe" "$binary" "$empty" "$square" "$text" "$runs" \
    | tee "$work/sound-off.txt"
echo
echo "== start-up alone: the program and the yardsticks by turns, $((runs * 5)) runs"
"$probe" --start-up "$binary" "$empty" "$text" $((runs * 5))

# The wake-ups of all the program's threads over 10 s, once the sound of a game has died
# away: at the menu after Escape, and in the game paused with P.
wake_ups() {
    switches >"$work/before.txt"
    sleep 10
    switches >"$work/after.txt"
    # Threads that ended meanwhile (a pool's idle ones) leave the count, those that came are in.
    join -a 2 "$work/before.txt" "$work/after.txt" \
        | awk 'NF == 3 { s += $3 - $2 } NF == 2 { s += $2 } END { printf "%.1f", s / 10 }'
}
# Each thread of the program and its context switches so far, by thread number.
switches() {
    local task
    for task in /proc/"$game"/task/*; do
        awk -v tid="${task##*/}" '/ctxt_switches/ { s += $2 } END { print tid, s }' \
            "$task/status" 2>/dev/null || true
    done | sort
}
# A game played by keys, then the wake-ups at the menu after Escape and paused with P; sets
# at_menu and paused. The environment given goes to the program (the checkpoint's switch).
#   rest_wake_ups [VARIABLE=value...]
rest_wake_ups() {
    rm -rf "$work/rest"
    mkdir -p "$work/rest/config" "$work/rest/data"
    (cd "$work/rest" && exec env XDG_CONFIG_HOME="$work/rest/config" \
        XDG_DATA_HOME="$work/rest/data" "$@" "$binary" >"$work/rest/program.log" 2>&1) &
    game=$!
    window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" \
        || { echo "measure_program: no main window" >&2; exit 1; }
    sleep 0.5
    menu_position "$window"
    xdotool mousemove $((menu_x + 15 + 110)) $((menu_y + 136 + 18)) click 1
    sleep 0.5
    for key in Left Right Up space Left Right; do
        xdotool key "$key"
        sleep 0.2
    done
    sleep 1
    xdotool key Escape
    # The sound lets the device go after 4 s of silence.
    sleep 6
    at_menu="$(wake_ups)"
    xdotool mousemove $((menu_x + 15 + 110)) $((menu_y + 219 + 18)) click 1
    sleep 0.3
    xdotool key p
    sleep 6
    paused="$(wake_ups)"
    end_process "$game"
    game=""
}
rest_wake_ups

# Sound on against sound muted: the figures the sound must not change.
figure() {
    grep -m1 "$2" "$1" | sed 's/^ *//'
}
echo
echo "== sound on (a server running) against sound muted, medians of $runs runs"
for what in "start to splash window mapped" "key press to changed glass" \
    "CPU idle at the menu"; do
    echo "  on:    $(figure "$work/sound-on.txt" "$what")"
    echo "  muted: $(figure "$work/sound-off.txt" "$what")"
done
echo "  wake-ups after a game's sound died away: $at_menu/s at the menu, $paused/s paused"

# The checkpoint of the game in play against none (ZORBLET_CHECKPOINT_SECONDS=0): it must cost
# a key nothing and wake nothing at rest.
checkpoint_menu="$at_menu"
checkpoint_paused="$paused"
echo
echo "== the same with no checkpoint of the game in play"
ZORBLET_CHECKPOINT_SECONDS=0 "$probe" "$binary" "$empty" "$square" "$text" "$runs" \
    | tee "$work/checkpoint-off.txt"
rest_wake_ups ZORBLET_CHECKPOINT_SECONDS=0
echo
echo "== checkpoints every 5 s of play against none, medians of $runs runs"
for what in "key press to changed glass" "CPU idle at the menu" "CPU in a game for two"; do
    echo "  checkpoints: $(figure "$work/sound-on.txt" "$what")"
    echo "  none:        $(figure "$work/checkpoint-off.txt" "$what")"
done
echo "  wake-ups with checkpoints: $checkpoint_menu/s at the menu, $checkpoint_paused/s paused"
echo "  wake-ups with none:        $at_menu/s at the menu, $paused/s paused"

# The same program on a 4K screen of its own: a key's way to the screen at 100 % and with the
# window filling the screen in fit mode, drawn as full screen is.
end_process "$xvfb"
xvfb=""
xvfb_screen=3840x2160x24
start_xvfb 221 320 "$work/xvfb-4k.log" || { echo "measure_program: no 4K X server could be started" >&2; exit 1; }
echo
echo "== the installed program on a 3840 x 2160 screen on $DISPLAY, $runs runs"
"$probe" --zoomed "$binary" "$runs"
