#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program with a window manager, where a key that opens a dialog is let go in the
# dialog or after it has closed: the help opened with F1 in a game and closed with Escape, then
# the menu with Escape; in the next game the first press of F1 opens the help again, and the
# first press of F2 the settings.
#   dialog_keys_e2e.sh <zorblet binary> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

begin_script "$1" "$2" 341 440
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
echo "dialog keys: every first press opened its dialog"
