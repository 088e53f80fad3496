#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on its own X server, asked to end by SIGTERM while it asks for a name: the
# name as it stands in the dialog goes into the hall of fame and the program ends at once with
# status 0. One player first (the drop key held until the game is over, so the dialog opens
# under a held key), then two players, asked to end at the first of their two dialogs; then
# the file dialog and the About dialog, the latter with two signals in a row.
#   quit_e2e.sh <zorblet binary> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

begin_script "$1" "$2" 1481 1520

# The main window at a start: as wide as the last run left it (a game for two widens it).
main_window_size='[0-9]*x425'

# Starts the program and clicks the menu button at the given height in the menu panel.
start_from_menu() {
    start_game "$1"
    local window
    window="$(wait_for_window "ЗОРБЛЕТ" "$main_window_size")" || fail "no main window"
    sleep 0.5
    menu_position "$window"
    xdotool mousemove $((menu_x + 15 + 110)) $((menu_y + $2 + 18)) click 1
    sleep 0.5
}

# Holds the given drop keys until the games are over and the name dialog is up; sets dialog.
play_to_the_name_dialog() {
    xdotool keydown "$@"
    dialog=""
    for _ in $(seq 900); do
        dialog="$(window_of "Победа!" 401x214)" && break
        sleep 0.1
    done
    xdotool keyup "$@"
    [ -n "$dialog" ] || fail "the game did not end with the name dialog"
    # The dialog holds the game's keys back until a moment without them has passed, so that
    # drops tapped as the game ends keep the proposed name; the names below are typed after it.
    sleep 1
    window_position "$dialog"
    xdotool mousemove $((X + 200)) $((Y + 100))
}

# --- One player ----------------------------------------------------------------------------

# "Один игрок" at (15, 136) in the menu panel.
start_from_menu game1.log 136
play_to_the_name_dialog space
shot quit-1p-name-dialog.png

# Blanks are no name: the dialog says so and stays.
xdotool key ctrl+a
xdotool type --delay 60 "   "
xdotool key Return
sleep 0.5
window_of "Победа!" 401x214 >/dev/null || fail "a name of blanks closed the name dialog"
shot quit-1p-blank-refused.png

xdotool key ctrl+a
xdotool type --delay 60 " Quitter"
sleep 0.3
shot quit-1p-name-typed.png
stop_game 5
[ -f "$home/zorblet.hsc" ] || fail "no hall of fame written on SIGTERM"
has_name_bytes "$home/zorblet.hsc" Quitter || fail "the name in the dialog was not entered"
has_name_bytes "$home/zorblet.hsc" " Quitter" && fail "the name was kept with its leading blank"
# "Игрок" in Windows-1251: the proposed name did not go in beside the typed one.
has_name_bytes "$home/zorblet.hsc" $'\xc8\xe3\xf0\xee\xea' \
    && fail "the proposed name was entered along with the typed one"

# --- Two players: asked to end at the first of two dialogs ---------------------------------

# "Два игрока" at (15, 178); both players hold their drop keys, Space and X.
start_from_menu game2.log 178
play_to_the_name_dialog space x
shot quit-2p-first-dialog.png
xdotool key ctrl+a
xdotool type --delay 60 Alpha
sleep 0.3
stop_game 5
has_name_bytes "$home/zorblet.hsc" Alpha || fail "the first player's name was not entered"
# "Игрок слева", the second player's display name, in Windows-1251.
has_name_bytes "$home/zorblet.hsc" $'\xc8\xe3\xf0\xee\xea \xf1\xeb\xe5\xe2\xe0' \
    || fail "the second player's result is not in the hall of fame"
has_name_bytes "$home/zorblet.hsc" Quitter || fail "the earlier result was lost"

# --- Other dialogs: the file dialog, and About with a second signal right after the first --

# "Прочитать" at (15, 302) opens "Прочитать игру", "О программе..." at (280, 16) "О программе".
for button in "load 15 302 Прочитать игру" "about 280 16 О программе"; do
    read -r name left top title <<<"$button"
    start_game "game-$name.log"
    window="$(wait_for_window "ЗОРБЛЕТ" "$main_window_size")" || fail "no main window"
    sleep 0.5
    menu_position "$window"
    xdotool mousemove $((menu_x + left + 40)) $((menu_y + top + 12)) click 1
    sleep 1
    shot "quit-$name-dialog.png"
    window_of "$title" >/dev/null || fail "the $name dialog did not open"
    stop_game 5 "$([ "$name" = about ] && echo 2 || echo 1)"
    has_name_bytes "$home/zorblet.hsc" Alpha || fail "the hall of fame lost its names ($name)"
done
echo "1 passed, 0 failed"
