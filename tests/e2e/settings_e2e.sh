#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on its own X server: the settings opened with F2 at the menu, player 1's
# first "move left" key changed to K with key presses alone, a one-player game steered left
# with K while the left arrow no longer moves the figure, and after a restart K still steers.
# Screenshots of the dialog in both languages go to the folder for screenshots.
#   settings_e2e.sh <zorblet binary> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

begin_script "$1" "$2" 1521 1560

# The leftmost column of the figure in the one-player glass, from a fresh screenshot.
leftmost() {
    shot "$1"
    local extent
    extent="$(glass_cells "$shots/$1" "$glass_x" "$glass_y" | glass_extent)"
    [ "$extent" != none ] || fail "no figure in the glass ($1)"
    echo "${extent%% *}"
}

# Starts a one-player game from the menu and waits for its first figure; sets glass_x, glass_y.
start_one_player() {
    local window="$1"
    menu_position "$window"
    # "Один игрок" / "One player" at (15, 136) in the menu panel.
    xdotool mousemove $((menu_x + 15 + 110)) $((menu_y + 136 + 18)) click 1
    glass_x=$((X + (500 - 305) / 2 + 14))
    glass_y=$((Y + 14))
    for _ in $(seq 50); do
        shot settings-game-start.png
        [ "$(glass_cells "$shots/settings-game-start.png" "$glass_x" "$glass_y" | glass_extent)" \
            != none ] && return 0
        sleep 0.1
    done
    fail "no figure appeared in the glass"
}

# Steers with the given key and says whether the figure went left.
moves_left_with() {
    local key="$1" before after
    before="$(leftmost settings-before-"$key".png)"
    xdotool key "$key"
    sleep 0.3
    after="$(leftmost settings-after-"$key".png)"
    [ "$after" -lt "$before" ]
}

start_game game1.log
window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" || fail "no main window"
sleep 0.5
click_menu_title "$window"

# F2 opens the settings; the first field is player 1's first key to move left.
xdotool key F2
dialog="$(wait_for_window "Настройки")" || fail "F2 did not open the settings"
sleep 0.5
shot settings-dialog-ru.png
# Space waits for a key, K is the key; Enter is OK.
xdotool key space
sleep 0.3
shot settings-dialog-ru-waiting.png
xdotool key k
sleep 0.3
shot settings-dialog-ru-changed.png
xdotool key Return
for _ in $(seq 50); do
    window_of "Настройки" >/dev/null || break
    sleep 0.1
done
window_of "Настройки" >/dev/null && fail "Enter did not close the settings"
grep -q 'Key1=75' "$XDG_CONFIG_HOME/TAVIR/ZORBLET.conf" \
    || fail "the new key was not written to the settings file"

# The same dialog in English, closed with Escape.
menu_position "$window"
xdotool mousemove $((menu_x + 336 + 16)) $((menu_y + 360 + 10)) click 1
window="$(wait_for_window "ZORBLET" 500x425)" || fail "no main window titled ZORBLET"
xdotool mousemove $((menu_x + 148 + 56)) $((menu_y + 16 + 12)) click 1
dialog="$(wait_for_window "Settings")" || fail "the menu's button did not open the settings"
sleep 0.5
shot settings-dialog-en.png
xdotool key Escape
sleep 0.5
window_of "Settings" >/dev/null && fail "Escape did not close the settings"

start_one_player "$window"
moves_left_with k || fail "K did not move the figure left"
moves_left_with Left && fail "the left arrow still moves the figure"
stop_game

# Started again: K still steers.
start_game game2.log
window="$(wait_for_window "ZORBLET" 500x425)" || fail "no main window at the second start"
sleep 0.5
start_one_player "$window"
moves_left_with k || fail "after a restart K did not move the figure left"
stop_game
echo "1 passed, 0 failed"
