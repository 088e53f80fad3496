#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program killed with SIGKILL at a random moment of a game played by keys, with no
# chance to keep its game: the next start offers the game back from its last checkpoint, at
# most the checkpoint's five seconds older than the kill, and Continue goes on with it.
#   checkpoint_e2e.sh <zorblet binary> <folder for screenshots> <game_counters>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

counters="$3"
begin_script "$1" "$2" 2001 2040

# The interface in English, whose words tesseract reads.
mkdir -p "$XDG_CONFIG_HOME/TAVIR"
printf '[General]\nLanguage=2\n' >"$XDG_CONFIG_HOME/TAVIR/ZORBLET.conf"
kept="$XDG_DATA_HOME/zorblet/kept.zsg"

# The text of a part of the last screenshot, enlarged three times, without blanks.
read_text() {
    convert "$shots/$1" -crop "$2" +repage -resize 300% "$work/ocr.png"
    tesseract "$work/ocr.png" - --psm 7 2>/dev/null | tr -d ' \n'
}

now() {
    date +%s.%N
}

start_game game1.log
window="$(wait_for_window "ZORBLET" 500x425)" || fail "no main window"
sleep 0.5
menu_position "$window"
# "One player" at (15, 136) in the menu panel.
xdotool mousemove $((menu_x + 15 + 110)) $((menu_y + 136 + 18)) click 1
started="$(now)"

# Between 8 and 14 s of play: steps, turns and now and then a drop, a key every 0.3 s.
seconds=$((8 + RANDOM % 7))
keys=(Left Right Up Down Left Right space)
until awk -v a="$(now)" -v b="$started" -v s="$seconds" 'BEGIN { exit !(a - b >= s) }'; do
    xdotool key "${keys[RANDOM % ${#keys[@]}]}"
    sleep 0.3
done
shot checkpoint-before-kill.png
kill -KILL "$game"
killed="$(now)"
wait "$game" 2>/dev/null || true
game=""

[ -f "$kept" ] || fail "no checkpoint after $seconds s of play"
read -r score lines figures played state < <("$counters" "$kept") \
    || fail "the checkpoint cannot be read as a game"
# The glass's clock counts whole seconds of play from the start.
elapsed="$(awk -v a="$killed" -v b="$started" 'BEGIN { printf "%.1f", a - b }')"
echo "killed after $elapsed s of play: the checkpoint holds $played s, score $score," \
    "lines $lines, figures $figures"
awk -v p="$played" -v e="$elapsed" 'BEGIN { exit !(p >= e - 5 - 1.5 && p <= e + 0.5) }' \
    || fail "the checkpoint holds $played s of play, killed after $elapsed s"
[ "$state" = 3 ] || fail "the checkpoint's glass is not paused (state $state)"
[ "$figures" -ge 1 ] || fail "the checkpoint holds no figure played"

# The next start: the note on the menu, and Continue goes on with the checkpoint's game.
start_game game2.log
window="$(wait_for_window "ZORBLET" 500x425)" || fail "no main window after the kill"
sleep 0.7
shot checkpoint-menu.png
menu_position "$window"
note="$(read_text checkpoint-menu.png "369x17+$((menu_x + 8))+$((menu_y + 117))")"
[ "$note" = "Yourlastgamewaskept" ] || fail "the menu does not offer the game back: '$note'"
# "Continue" at (15, 219) in the menu panel.
# P at once, so that the counters stand still to be read.
xdotool mousemove $((menu_x + 15 + 110)) $((menu_y + 219 + 18)) click 1 key p
sleep 0.7
shot checkpoint-continued.png
window_position "$window"
panel_x=$((X + (500 - 305) / 2))
shown_score="$(read_text checkpoint-continued.png "104x27+$((panel_x + 192))+$((Y + 160))")"
shown_lines="$(read_text checkpoint-continued.png "104x27+$((panel_x + 192))+$((Y + 208))")"
# The checkpoint's counters, or more when a figure came to rest in the instant between
# Continue and P; never fewer, as a game begun anew would show.
[[ "$shown_score" =~ ^[0-9]+$ && "$shown_lines" =~ ^[0-9]+$ ]] \
    && [ "$shown_score" -ge "$score" ] && [ "$shown_lines" -ge "$lines" ] \
    || fail "Continue shows score '$shown_score' and lines '$shown_lines'," \
        "the checkpoint holds $score and $lines"
stop_game
[ -f "$kept" ] || fail "the game continued was not kept at the close"
echo "checkpoint_e2e: passed"
