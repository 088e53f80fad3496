#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program with a window manager, where a key that opens or closes a dialog is let go
# in the dialog or after it has closed: the help opened with F1 in a game and closed with
# Escape, then the menu with Escape; in the next game the first press of F1 opens the help
# again, and the first press of F2 the settings. Then a game for two that ends with both
# players in the hall of fame: the Return that enters the first name is let go after the
# second name dialog has opened, and the first Return in that dialog enters the second name.
#   dialog_keys_e2e.sh <zorblet binary> <folder for screenshots> <game writer>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

game_writer="$3"
begin_script "$1" "$2" 1641 1680
start_window_manager

# Waits up to 3 s for a visible window with the title; prints it.
dialog_of() {
    local id
    for _ in $(seq 30); do
        id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)" && [ -n "$id" ] \
            && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits up to 3 s for the window with the title to go.
dialog_gone() {
    for _ in $(seq 30); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

start_game game.log
window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" || fail "no main window"
sleep 0.5
one_player() {
    menu_position "$window"
    # "Один игрок" at (15, 136) in the menu panel.
    xdotool mousemove $((menu_x + 15 + 110)) $((menu_y + 136 + 18)) click 1
    sleep 0.8
}

# The key opens the dialog with the title, and Escape closes it again.
opens() {
    local key="$1" title="$2" when="$3"
    xdotool key "$key"
    if ! dialog_of "$title" >/dev/null; then
        shot "dialog-keys-$key.png"
        fail "$key $when opened nothing"
    fi
    xdotool key Escape
    dialog_gone "$title" || fail "Escape did not close the dialog of $key $when"
    sleep 0.3
}

# Back to the menu, and a new game.
next_game() {
    xdotool key Escape
    sleep 0.5
    one_player
}

one_player
opens F1 "Справка" "in the first game"
next_game
opens F1 "Справка" "first pressed in the next game"
opens F2 "Настройки" "after the help"
next_game
opens F2 "Настройки" "first pressed in the next game"
stop_game

# A kept game for two in which each player's drop completes two rows: both results make the
# empty hall of fame.
mkdir -p "$XDG_DATA_HOME/zorblet"
"$game_writer" "$XDG_DATA_HOME/zorblet/kept.zsg" || fail "the game could not be written"
start_game game2.log
window="$(wait_for_window "ЗОРБЛЕТ" 610x425)" || fail "no main window with the game for two"
sleep 0.5
# Under a window manager xdotool reports the client's place off by the title bar; the X
# server's own answer is the one to take. "Продолжить игру" at (15, 219) in the menu panel.
info="$(xwininfo -id "$window")"
X="$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")"
Y="$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")"
xdotool mousemove $((X + (610 - 385) / 2 + 15 + 110)) $((Y + (425 - 401) / 2 + 219 + 18)) click 1
sleep 0.5
# Both players drop until their glasses overflow and the first name is asked for.
xdotool keydown space Control_L
dialog_of "Победа!" >/dev/null || sleep 5
xdotool keyup space Control_L
dialog_of "Победа!" >/dev/null || { shot dialog-keys-no-name.png; fail "no name was asked for"; }
# The game's keys (A among them) type into the name only after a moment without them.
sleep 1
xdotool key ctrl+a && xdotool type AAA && xdotool key Return
sleep 1
dialog_of "Победа!" >/dev/null || { shot dialog-keys-one-name.png; fail "no second name was asked for"; }
xdotool key ctrl+a && xdotool type BBB
sleep 0.5
xdotool key Return
if ! dialog_gone "Победа!"; then
    shot dialog-keys-second-name.png
    fail "the first Return in the second name dialog did not enter the name"
fi
stop_game
has_name_bytes zorblet.hsc AAA || fail "the first name is not in the hall of fame"
has_name_bytes zorblet.hsc BBB || fail "the second name is not in the hall of fame"
echo "dialog keys: every first press opened its dialog, every first Return entered its name"
