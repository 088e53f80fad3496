#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on its own X server with a Russian keyboard layout only: Ctrl and the
# physical key N at a menu with no game start a game at once; in a game they ask first, and
# the game goes on after No and starts anew after Yes.
#   menu_keys_e2e.sh <zorblet binary> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

begin_script "$1" "$2" 2321 2360
# N is the letter Т here: the game reads the physical key.
setxkbmap ru

# Ctrl with the physical key N (X keycode 57), as a player presses it.
press_new_game() {
    xdotool keydown Control_L
    xdotool key 57
    xdotool keyup Control_L
    sleep 0.5
}

# How many visible windows carry the program's Russian title: the main window, and the
# question while it is asked.
titled_windows() {
    xdotool search --onlyvisible --name "^ЗОРБЛЕТ\$" 2>/dev/null | wc -l
}

# The one player's glass on a screenshot taken now, a line a row (glass_cells).
glass_now() {
    local name="$1"
    shot "$name"
    window_position "$window"
    glass_cells "$shots/$name" $((X + (WIDTH - 305) / 2 + 14)) $((Y + (HEIGHT - 425) / 2 + 14))
}

# The question appears within a few seconds as a second window of the title.
wait_for_question() {
    for _ in $(seq 50); do
        [ "$(titled_windows)" -ge 2 ] && return 0
        sleep 0.1
    done
    fail "$1: no question was asked"
}

start_game game.log
window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" || fail "no main window"
sleep 1
shot menu-keys-menu.png

press_new_game
[ "$(titled_windows)" -eq 1 ] || fail "a question at a menu with no game"
[ "$(glass_now menu-keys-started.png | glass_extent)" != none ] ||
    fail "Ctrl+N at the menu started no game"

# A few figures dropped: the bottom of the glass fills.
for _ in 1 2 3 4; do
    xdotool key space
    sleep 0.4
done
bottom="$(glass_now menu-keys-played.png | tail -n 3)"
[ "$(glass_extent <<<"$bottom")" != none ] || fail "the dropped figures are not in the glass"

press_new_game
wait_for_question "in a game"
shot menu-keys-question.png
xdotool key Escape # No
sleep 0.5
[ "$(titled_windows)" -eq 1 ] || fail "the question stayed after No"
# Paused, the pause picture over the middle of the glass; its bottom is as it was.
[ "$(glass_now menu-keys-no.png | tail -n 3)" = "$bottom" ] || fail "No ended the game"

press_new_game
wait_for_question "again"
xdotool key Return # Yes, the default
sleep 0.8
[ "$(titled_windows)" -eq 1 ] || fail "the question stayed after Yes"
read -r _ _ fresh <<<"$(glass_now menu-keys-yes.png | glass_extent)"
# The new game's first figure alone.
if [ "${fresh:-0}" -lt 1 ] || [ "${fresh:-0}" -gt 4 ]; then
    fail "Yes started no new game (${fresh:-0} blocks in the glass)"
fi
kill -0 "$game" 2>/dev/null || fail "the program ended"
stop_game
echo "1 passed, 0 failed"
