#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on its own X server: a game against the computer started from the menu.
# The computer's glass, the left one, fills with figures it fixed while the person's figure,
# steered with player 2's keys, goes where it was steered and nowhere else.
#   computer_e2e.sh <zorblet binary> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

begin_script "$1" "$2" 1721 1760

start_game game1.log
window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" || fail "no main window"
sleep 0.5
menu_position "$window"
shot computer-menu.png
# "Против компьютера" at (248, 203) in the menu panel, then "Два игрока" at (15, 178).
xdotool mousemove $((menu_x + 248 + 8)) $((menu_y + 203 + 9)) click 1
sleep 0.3
shot computer-menu-checked.png
xdotool mousemove $((menu_x + 15 + 110)) $((menu_y + 178 + 18)) click 1
window="$(wait_for_window "ЗОРБЛЕТ" 610x425)" || fail "the window did not widen for the game"
two_glasses "$window"
sleep 0.5

# D is player 2's key: against the computer it steers the person, on the right.
for _ in $(seq 6); do
    xdotool key d
    sleep 0.15
done
sleep 0.3
shot computer-steered.png
right="$(glass_cells "$shots/computer-steered.png" "$right_x" "$glass_y" | glass_extent)"
[ "$right" != none ] || fail "the person's glass shows no figure"
read -r right_from right_to _ <<<"$right"
[ "$right_to" = 8 ] || fail "D did not take the person's figure to the right wall ($right)"

# The computer drops figure after figure, each within a few seconds on the easy level, while
# the person's first figure takes eleven seconds to fall.
blocks=0
for _ in $(seq 40); do
    sleep 0.25
    shot computer-playing.png
    left="$(glass_cells "$shots/computer-playing.png" "$left_x" "$glass_y")"
    # Fixed cells lie below the rows where figures enter.
    blocks="$(tail -n 12 <<<"$left" | tr -cd '#' | wc -c)"
    [ "$blocks" -ge 12 ] && break
done
[ "$blocks" -ge 12 ] || fail "the computer's glass holds $blocks fixed cells, not three figures"
right="$(glass_cells "$shots/computer-playing.png" "$right_x" "$glass_y" | glass_extent)"
read -r right_from_now right_to_now right_blocks <<<"$right"
if [ "$right_from_now" != "$right_from" ] || [ "$right_to_now" != "$right_to" ] \
    || [ "$right_blocks" != 4 ]; then
    fail "the person's glass changed without the person ($right)"
fi

# Escape: the menu; the computer's glass stays as it was while the menu shows.
xdotool key Escape
sleep 0.5
shot computer-escaped.png
stop_game
echo "1 passed, 0 failed"
