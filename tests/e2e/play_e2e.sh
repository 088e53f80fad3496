#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on its own X server, played as a player would: one player drops figures
# until the glass is full, enters a name and finds it in the hall of fame, which still holds
# it after a restart; then in a game for two both players hold their keys at the same time and
# both figures go sideways, each its own way; that game, still in play when the program is
# told to end, is kept and goes on after the next start.
#   play_e2e.sh <zorblet binary> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

begin_script "$1" "$2" 1441 1480

# Where the main window lies: X and Y its client position, menu_x and menu_y the top-left
# corner of the menu panel centred in it, row_x and row_y the first row of the hall of fame
# table from the name to the score, the hand and the place left out.
main_window_layout() {
    menu_position "$1"
    row_x=$((X + (500 - 465) / 2 + 8 + 52))
    row_y=$((Y + (425 - 385) / 2 + 46 + 23))
}

# --- One player: a game played to its end, a name for the hall of fame --------------------

start_game game1.log
window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" || fail "no main window"
sleep 0.5
# The window belongs to the desktop entry: desktops match both parts of its class to the
# entry's StartupWMClass.
entry_class="$(sed -n 's/^StartupWMClass=//p' \
    "$(dirname "${BASH_SOURCE[0]}")/../../packaging/org.example.zorblet.desktop.in")"
[ -n "$entry_class" ] || fail "the desktop entry names no StartupWMClass"
window_class="$(xprop -id "$window" WM_CLASS)"
[ "$window_class" = "WM_CLASS(STRING) = \"$entry_class\", \"$entry_class\"" ] \
    || fail "the main window's class is not the desktop entry's: $window_class"
main_window_layout "$window"
# "Один игрок" at (15, 136) in the menu panel.
xdotool mousemove $((menu_x + 15 + 110)) $((menu_y + 136 + 18)) click 1

# The player's panel is centred too, its glass at (14, 14) in it.
glass_x=$((X + (500 - 305) / 2 + 14))
glass_y=$((Y + 14))
extent=none
for _ in $(seq 50); do
    shot play-1p-start.png
    extent="$(glass_cells "$shots/play-1p-start.png" "$glass_x" "$glass_y" | glass_extent)"
    [ "$extent" != none ] && break
    sleep 0.1
done
[ "$extent" != none ] || fail "no figure appeared in the glass of a one-player game"

# A dropped figure goes all the way down at once.
xdotool key space
bottom="........."
for _ in $(seq 30); do
    sleep 0.1
    shot play-1p-in-play.png
    bottom="$(glass_cells "$shots/play-1p-in-play.png" "$glass_x" "$glass_y" | tail -n 1)"
    [ "$bottom" != "........." ] && break
done
[ "$bottom" != "........." ] || fail "the dropped figure did not reach the bottom of the glass"

# Figures dropped one after another pile up in the middle until one rests in the top rows.
# Each drop is given time to lock (500 ms on the easy level) before the next one, so that no
# space lands in the name dialog.
dialog=""
for _ in $(seq 40); do
    for _ in $(seq 10); do
        sleep 0.1
        dialog="$(window_of "Победа!" 401x214)" && break
    done
    [ -n "$dialog" ] && break
    xdotool key space
done
[ -n "$dialog" ] || fail "the game did not end with the name dialog"
sleep 0.5
shot play-1p-name-dialog.png
window_position "$dialog"
if [ "$X" -ne $(((1024 - 401) / 2)) ] || [ "$Y" -ne $(((768 - 214) / 2)) ]; then
    fail "the name dialog is at $X,$Y, not centred on the screen"
fi

# The proposed name is selected: typing replaces it.
xdotool mousemove $((X + 200)) $((Y + 100))
xdotool type --delay 60 Tester
sleep 0.3
shot play-1p-name-typed.png
xdotool key Return
for _ in $(seq 50); do
    window_of "Победа!" 401x214 >/dev/null || break
    sleep 0.1
done
window_of "Победа!" 401x214 >/dev/null && fail "the name dialog did not close on Return"
window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" || fail "no main window after the name dialog"
sleep 0.5
shot play-1p-hall-of-fame.png

# The first row of the table.
main_window_layout "$window"
convert "$shots/play-1p-hall-of-fame.png" -crop "388x17+$row_x+$row_y" +repage "$work/row1.png"
ink="$(convert "$work/row1.png" -colorspace Gray -threshold 50% -negate -format '%[fx:round(mean*w*h)]' info:)"
[ "$ink" -gt 40 ] || fail "the hall of fame shows no first row ($ink dark pixels)"

stop_game
[ -f "$home/zorblet.hsc" ] || fail "no hall of fame written at exit"
has_name_bytes "$home/zorblet.hsc" Tester || fail "the hall of fame does not hold the name typed"
# Neither in Windows-1251 nor in UTF-8: the proposed name did not stay beside the typed one.
if has_name_bytes "$home/zorblet.hsc" $'\xc8\xe3\xf0\xee\xea' \
    || has_name_bytes "$home/zorblet.hsc" $'\xd0\x98\xd0\xb3\xd1\x80\xd0\xbe\xd0\xba'; then
    fail "the proposed name was kept along with the typed one"
fi

# --- Started again: the same table, then a game for two ---------------------------------

start_game game2.log
window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" || fail "no main window at the second start"
sleep 0.5
main_window_layout "$window"
shot play-restart-menu.png
# The strip under the menu's title, where a note about a kept game would be.
convert "$shots/play-restart-menu.png" -crop "369x17+$((menu_x + 8))+$((menu_y + 117))" +repage \
    "$work/no-note.png"
# "Таблица игроков" at (16, 16) in the menu panel.
xdotool mousemove $((menu_x + 16 + 56)) $((menu_y + 16 + 12)) click 1
sleep 0.7
shot play-restart-hall-of-fame.png
convert "$shots/play-restart-hall-of-fame.png" -crop "388x17+$row_x+$row_y" +repage "$work/row2.png"
differing="$(compare -metric AE -fuzz 10% "$work/row1.png" "$work/row2.png" null: 2>&1 || true)"
[ "$differing" = 0 ] \
    || fail "after a restart the first row of the hall of fame differs ($differing pixels)"

# Escape closes the table.
xdotool key Escape
sleep 0.5
xdotool mousemove $((menu_x + 15 + 110)) $((menu_y + 178 + 18)) click 1
window="$(wait_for_window "ЗОРБЛЕТ" 610x425)" || fail "the window did not widen for two players"
two_glasses "$window"
left=none
right=none
for _ in $(seq 50); do
    shot play-2p-before.png
    left="$(glass_cells "$shots/play-2p-before.png" "$left_x" "$glass_y" | glass_extent)"
    right="$(glass_cells "$shots/play-2p-before.png" "$right_x" "$glass_y" | glass_extent)"
    [ "$left" != none ] && [ "$right" != none ] && break
    sleep 0.1
done
if [ "$left" = none ] || [ "$right" = none ]; then
    fail "not both glasses show a figure (player 2: $left, player 1: $right)"
fi
read -r left_from left_to _ <<<"$left"
read -r right_from right_to _ <<<"$right"
if [ "$left_from" -lt 2 ] || [ "$left_to" -gt 6 ] || [ "$right_from" -lt 2 ] || [ "$right_to" -gt 6 ]; then
    fail "the new figures are not in the middle (player 2: $left, player 1: $right)"
fi

# Both hold a key at the same time, each the other way: player 1 Right, player 2 A. Held
# keys keep moving the figures until they are against the walls.
xdotool keydown Right a
sleep 1
for _ in $(seq 20); do
    shot play-2p-held.png
    left="$(glass_cells "$shots/play-2p-held.png" "$left_x" "$glass_y" | glass_extent)"
    right="$(glass_cells "$shots/play-2p-held.png" "$right_x" "$glass_y" | glass_extent)"
    if [ "$left" = none ] || [ "$right" = none ]; then
        fail "a figure vanished while the keys were held (player 2: $left, player 1: $right)"
    fi
    read -r left_from left_to _ <<<"$left"
    read -r right_from right_to _ <<<"$right"
    [ "$left_from" = 0 ] && [ "$right_to" = 8 ] && break
    sleep 0.1
done
xdotool keyup Right a
shot play-2p-after.png
[ "$left_from" = 0 ] || fail "player 2's figure did not reach the left wall (columns $left)"
[ "$right_to" = 8 ] || fail "player 1's figure did not reach the right wall (columns $right)"
[ "$left_to" -lt 8 ] || fail "player 2's figure spreads over the whole glass (columns $left)"
[ "$right_from" -gt 0 ] || fail "player 1's figure spreads over the whole glass (columns $right)"
for glass in "$left_x" "$right_x"; do
    convert "$shots/play-2p-before.png" -crop "162x396+$glass+$glass_y" +repage "$work/before.png"
    convert "$shots/play-2p-after.png" -crop "162x396+$glass+$glass_y" +repage "$work/after.png"
    differing="$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)"
    [ "$differing" != 0 ] || fail "the glass at x=$glass did not change while its key was held"
done

stop_game
has_name_bytes "$home/zorblet.hsc" Tester || fail "the name is gone from the hall of fame after a restart"

# --- Ended during the game for two: the game is kept and goes on at the next start ---------

[ -s "$XDG_DATA_HOME/zorblet/kept.zsg" ] || fail "the game in play was not kept at the end"
start_game game3.log
window=""
for _ in $(seq 200); do
    window="$(window_of "ЗОРБЛЕТ" 610x425 || window_of "ЗОРБЛЕТ" 500x425)" && break
    sleep 0.1
done
[ -n "$window" ] || fail "no main window at the third start"
sleep 0.5
menu_position "$window"
shot play-kept-menu.png
convert "$shots/play-kept-menu.png" -crop "369x17+$((menu_x + 8))+$((menu_y + 117))" +repage \
    "$work/note.png"
differing="$(compare -metric AE -fuzz 10% "$work/no-note.png" "$work/note.png" null: 2>&1 || true)"
[ "$differing" -gt 100 ] || fail "no note on the menu that the game was kept ($differing pixels)"

# Continue: both figures are where the held keys took them, against the walls.
xdotool mousemove $((menu_x + 15 + 110)) $((menu_y + 219 + 18)) click 1
window="$(wait_for_window "ЗОРБЛЕТ" 610x425)" || fail "the kept game for two did not come back"
window_position "$window"
sleep 0.3
shot play-kept-continued.png
left="$(glass_cells "$shots/play-kept-continued.png" $((X + 14)) $((Y + 14)) | glass_extent)"
right="$(glass_cells "$shots/play-kept-continued.png" $((X + 305 + 14)) $((Y + 14)) | glass_extent)"
read -r left_from _ _ <<<"$left"
read -r _ right_to _ <<<"$right"
if [ "${left_from:-}" != 0 ] || [ "${right_to:-}" != 8 ]; then
    fail "the kept game came back otherwise (player 2: $left, player 1: $right)"
fi
stop_game
echo "1 passed, 0 failed"
