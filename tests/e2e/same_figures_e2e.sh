#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on its own X server, a game for two with both players getting the same
# figures (kept in the settings file): the two glasses start with the same figures, and each
# time both players have placed as many figures, each with moves of their own and the right
# one always first, both next boxes show the same figure.
#   same_figures_e2e.sh <zorblet binary> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

begin_script "$1" "$2" 2361 2400

mkdir -p "$XDG_CONFIG_HOME/TAVIR"
printf '[TwoPlayers]\nSameFigures=1\n' >"$XDG_CONFIG_HOME/TAVIR/ZORBLET.conf"

start_game game1.log
window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" || fail "no main window"
sleep 0.5
menu_position "$window"
# "Два игрока" at (15, 178) in the menu panel.
xdotool mousemove $((menu_x + 15 + 110)) $((menu_y + 178 + 18)) click 1
window="$(wait_for_window "ЗОРБЛЕТ" 610x425)" || fail "the window did not widen for the game"
two_glasses "$window"
sleep 0.5

# The next box of each panel, 88 × 88 at (192, 40), into its own file: left, then right.
next_boxes() {
    shot "$1.png"
    convert "$shots/$1.png" -crop "88x88+$((X + 192))+$((Y + 40))" +repage "$work/left.png"
    convert "$shots/$1.png" -crop "88x88+$((X + 305 + 192))+$((Y + 40))" +repage \
        "$work/right.png"
}
same_next() {
    next_boxes "$1"
    local differ
    differ="$(compare -metric AE "$work/left.png" "$work/right.png" null: 2>&1)" || true
    [ "$differ" = 0 ] || fail "$1: the next boxes differ in $differ pixels"
    sha1sum <"$work/right.png" >>"$work/dealt"
}

same_next same-figures-start
for round in 1 2 3 4; do
    # The right player drops at once; the left one turns, steps and then drops.
    xdotool key space
    sleep 0.8
    next_boxes "same-figures-right-ahead-$round"
    cmp -s "$work/left.png" "$work/right.png" && ahead=same || ahead=other
    echo "round $round: with the right player a figure ahead the next boxes show the $ahead figure"
    xdotool key w
    sleep 0.1
    xdotool key a
    sleep 0.1
    xdotool key x
    sleep 0.8
    same_next "same-figures-round-$round"
done
[ "$(sort -u "$work/dealt" | wc -l)" -gt 1 ] \
    || fail "the next box never changed: no figure was dealt"

xdotool key p
sleep 0.5
shot same-figures-paused.png
stop_game
echo "1 passed, 0 failed"
