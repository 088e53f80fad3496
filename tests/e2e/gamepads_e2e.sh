#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program's test build with pads that exist inside it, played with two of them as two
# players would: the menu is gone through with the d-pad and A, each pad holds its figure
# against its own wall, Start pauses and resumes, and a pad unplugged in the game pauses it and
# says so in a message box, which the other pad closes with A.
#   gamepads_e2e.sh <zorblet test build> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

begin_script "$1" "$2" 1681 1720

# The pads' commands go in through a FIFO; openbox gives the window the keyboard, so that the
# program is the active one, as pads act only then.
fifo="$work/pads"
mkfifo "$fifo"
export ZORBLET_TEST_PAD_FIFO="$fifo"
export ZORBLET_TEST_PAD_FOLDER="$work/devices"
start_window_manager
exec 3<>"$fifo"
pad() { echo "$*" >&3; sleep 0.15; }
tap() { pad press "$1" "$2"; pad release "$1" "$2"; }

start_game game.log
window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" || fail "no main window"
sleep 0.5
xdotool windowactivate --sync "$window"
pad plug
pad plug
sleep 0.3
shot pads-menu.png

# The menu starts with the focus on its first control, the hall-of-fame button; down goes on
# to Settings and About, then round to One Player and to Two Players, and A presses that.
grep -q "virtual pads: plug (active 1, focus btnHallOfFame)" "$work/game.log" \
    || fail "the focus did not start on the hall-of-fame button"
for _ in 1 2 3 4; do
    tap 0 dpdown
done
tap 0 a
window="$(wait_for_window "ЗОРБЛЕТ" 610x425)" || fail "A on Two Players started no game for two"
window_position "$window"
left_x=$((X + 14))
right_x=$((X + 305 + 14))
glass_y=$((Y + 14))

# Player 1's pad holds right, player 2's the stick to the left, until the walls.
pad press 0 dpright
pad lean 1 leftx -32768
left=none
right=none
for _ in $(seq 30); do
    sleep 0.1
    shot pads-held.png
    left="$(glass_cells "$shots/pads-held.png" "$left_x" "$glass_y" | glass_extent)"
    right="$(glass_cells "$shots/pads-held.png" "$right_x" "$glass_y" | glass_extent)"
    if [ "$left" = none ] || [ "$right" = none ]; then
        continue
    fi
    read -r left_from _ _ <<<"$left"
    read -r _ right_to _ <<<"$right"
    [ "$left_from" = 0 ] && [ "$right_to" = 8 ] && break
done
pad release 0 dpright
pad lean 1 leftx 0
read -r left_from _ _ <<<"$left"
read -r _ right_to _ <<<"$right"
if [ "$left_from" != 0 ] || [ "$right_to" != 8 ]; then
    fail "the held pads did not take the figures to their walls (player 2: $left, player 1: $right)"
fi

# Start pauses: the pause picture covers the glasses; Start again goes on.
shot pads-playing.png
tap 0 start
sleep 0.3
shot pads-paused.png
changed="$(compare -metric AE -fuzz 10% "$shots/pads-playing.png" "$shots/pads-paused.png" null: 2>&1 || true)"
[ "${changed%% *}" -gt 5000 ] || fail "Start did not pause the game ($changed pixels changed)"
tap 0 start

# Player 2's pad goes: the game pauses and a message says whose pad it was.
pad unplug 1
message=""
for _ in $(seq 50); do
    for id in $(xdotool search --onlyvisible --name "^ЗОРБЛЕТ\$" 2>/dev/null); do
        [ "$id" = "$window" ] || message="$id"
    done
    [ -n "$message" ] && break
    sleep 0.1
done
[ -n "$message" ] || fail "no message when a pad was unplugged in the game"
sleep 0.3
shot pads-lost.png
grep -q "virtual pads: unplug 1" "$work/game.log" || fail "the unplug never reached the program"

# The other pad closes the message with A.
tap 0 a
for _ in $(seq 30); do
    xdotool getwindowname "$message" >/dev/null 2>&1 || break
    xdotool search --onlyvisible --name "^ЗОРБЛЕТ\$" 2>/dev/null | grep -qx "$message" || break
    sleep 0.1
done
xdotool search --onlyvisible --name "^ЗОРБЛЕТ\$" 2>/dev/null | grep -qx "$message" \
    && fail "A did not close the message"
stop_game
