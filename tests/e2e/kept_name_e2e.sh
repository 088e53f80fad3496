#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program with a window manager: a one-player game played to its end, and a name the
# hall-of-fame file cannot hold as typed ("Jürgen Łukasz") typed into the name dialog, which
# tells how the name will be kept; the file then holds it in its own letters. Once at 100 %,
# once with the window drawn at 200 %, where the dialog opens at 200 % too.
#   kept_name_e2e.sh <zorblet binary> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

# Room for the window and its dialogs at 200 %.
xvfb_screen=1920x1200x24
begin_script "$1" "$2" 2441 2480
start_window_manager

typed='Jürgen Łukasz'
kept='Jurgen Lukasz'

# Drops figures until the name dialog opens; prints its window.
play_to_the_name_dialog() {
    local dialog=""
    for _ in $(seq 60); do
        for _ in $(seq 10); do
            sleep 0.1
            dialog="$(xdotool search --onlyvisible --name '^Победа!$' 2>/dev/null |
                head -1)" && [ -n "$dialog" ] && break
        done
        [ -n "$dialog" ] && break
        xdotool key space
    done
    [ -n "$dialog" ] || return 1
    echo "$dialog"
}

# How many pixels of the dialog's maroon lie in its lower part, below the name box: the line
# that tells how the name is kept, or none.
maroon_below_box() {
    local file="$1" dialog="$2" scale="$3" info x y
    info="$(xwininfo -id "$dialog")"
    x="$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")"
    y="$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")"
    local area="$((377 * scale))x$((30 * scale))+$((x + 12 * scale))+$((y + 142 * scale))"
    convert "$file" -crop "$area" +repage -depth 8 txt:- | awk -F'[,: ()]+' '
            NR == 1 { next }
            { if ($3 >= 90 && $4 < 60 && $5 < 60) n++ }
            END { print n + 0 }'
}

# One game to its end and the name typed at the given scale (1 or 2): the dialog's size, the
# line under the box while the name is typed, and the name entered.
enter_name() {
    local scale="$1" dialog size before after
    dialog="$(play_to_the_name_dialog)" || {
        shot "kept-name-$((scale * 100))-no-dialog.png"
        fail "the game did not end with the name dialog"
    }
    sleep 0.5
    size="$(xwininfo -id "$dialog" | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
                                          END { print w "x" h }')"
    [ "$size" = "$((401 * scale))x$((214 * scale))" ] \
        || fail "the name dialog at $((scale * 100)) % is $size"
    local name="kept-name-$((scale * 100))"
    shot "$name-proposal.png"
    before="$(maroon_below_box "$shots/$name-proposal.png" "$dialog" "$scale")"
    [ "$before" -eq 0 ] || fail "a line under the box for the proposal, kept as it is ($before)"
    xdotool type --delay 80 "$typed"
    sleep 0.5
    shot "$name.png"
    after="$(maroon_below_box "$shots/$name.png" "$dialog" "$scale")"
    [ "$after" -gt $((40 * scale)) ] \
        || fail "no line under the box tells how \"$typed\" is kept at $((scale * 100)) % ($after)"
    xdotool key Return
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^Победа!$' >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the name dialog did not close on Return"
}

start_game game1.log
window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" || fail "no main window"
sleep 0.5
# Ctrl+N at the menu starts a game of the menu's choice, one player.
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool key ctrl+n
enter_name 1
sleep 0.5
shot kept-name-hall-of-fame.png
stop_game
has_name_bytes "$home/zorblet.hsc" "$kept" || fail "the hall of fame does not hold \"$kept\""
# Neither the UTF-8 of what was typed nor question marks for its letters.
if has_name_bytes "$home/zorblet.hsc" "$typed" || has_name_bytes "$home/zorblet.hsc" 'J?rgen'; then
    fail "the hall of fame holds the name as typed, not as kept"
fi

# At 200 %: Ctrl with plus four times at the menu, Ctrl+N starts the game.
start_game game2.log
window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" || fail "no main window at the second start"
sleep 0.5
xdotool windowactivate --sync "$window" 2>/dev/null || true
for _ in 1 2 3 4; do
    xdotool key ctrl+plus
    sleep 0.3
done
sleep 0.5
xdotool key ctrl+n
enter_name 2
stop_game
[ "$(LC_ALL=C grep -a -o "$kept" "$home/zorblet.hsc" | wc -l)" -eq 2 ] \
    || fail "the hall of fame does not hold both names kept"
echo "kept_name_e2e: passed"
