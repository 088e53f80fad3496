#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on a 4K screen of its own with a window manager: F11 fills the screen with a
# game drawn in fit mode, the glass several times its designed height, and the keys still steer
# the figure; Ctrl with plus draws the window at 200 %; and a program ended in full screen
# comes back full screen at its next start.
#   zoom_e2e.sh <zorblet binary> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

xvfb_screen=3840x2160x24
begin_script "$1" "$2" 1601 1640
start_window_manager

# Under a window manager xdotool reports the client's place off by the title bar; the X
# server's own answer is the one to take.
window_position() {
    local info
    info="$(xwininfo -id "$1")"
    X="$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")"
    Y="$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")"
    WIDTH="$(awk '/^ *Width:/ { print $NF }' <<<"$info")"
    HEIGHT="$(awk '/^ *Height:/ { print $NF }' <<<"$info")"
}

# The scale fit mode gives one player in a client area of W × H: the largest whole number of
# pixels a cell (of 18 designed ones) at which 465 × 425 fits.
fit_scale() {
    awk -v w="$1" -v h="$2" 'BEGIN { s = w / 465; if (h / 425 < s) s = h / 425;
                                     c = int(s * 18 + 1e-9); if (c < 18) c = 18; print c / 18 }'
}

glass_y=0
column0_x=0
# Sets glass_y (the top) and column0_x (the middle of the first column) of the glass
# of a one-player game at the given scale, in the window given.
glass_position() {
    window_position "$1"
    eval "$(awk -v s="$2" -v x="$X" -v y="$Y" -v w="$WIDTH" -v h="$HEIGHT" '
        function r(v) { return int(v + 0.5) }
        BEGIN { left = x + int((w - r(305 * s)) / 2); top = y + int((h - r(425 * s)) / 2)
                print "glass_y=" top + r(14 * s)
                print "column0_x=" left + r(14 * s) + r(9 * s) }')"
}

# How many pixels of the glass's dark background lie down the screen's column x of a
# screenshot: dark, but not the black of the screen around the window. The column runs through
# the player's light panel, so they are the glass's.
dark_run() {
    convert "$1" -crop "1x2160+$2+0" +repage -depth 8 txt:- | awk -F'[,: ()]+' '
        NR == 1 { next }
        { bright = $3; if ($4 > bright) bright = $4; if ($5 > bright) bright = $5
          if (bright > 8 && bright < 112) n++ }
        END { print n + 0 }'
}

# How many bright (block) pixels lie down column x between rows top and top + height.
bright_pixels() {
    convert "$1" -crop "1x$4+$2+$3" +repage -depth 8 txt:- | awk -F'[,: ()]+' '
        NR == 1 { next }
        { bright = $3; if ($4 > bright) bright = $4; if ($5 > bright) bright = $5
          if (bright >= 140) n++ }
        END { print n + 0 }'
}

start_game game1.log
window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" || fail "no main window at its first start"
sleep 0.5
menu_position "$window"
# "Один игрок" at (15, 136) in the menu panel.
xdotool mousemove $((menu_x + 15 + 110)) $((menu_y + 136 + 18)) click 1
sleep 1
shot zoom-100.png
glass_position "$window" 1
designed="$(dark_run "$shots/zoom-100.png" "$column0_x")"
if [ "$designed" -lt 380 ] || [ "$designed" -gt 400 ]; then
    fail "the glass at 100 % is $designed pixels high, not 396"
fi

# Ctrl with plus four times: 200 %, the window grown about its centre.
for _ in 1 2 3 4; do
    xdotool key ctrl+plus
    sleep 0.3
done
sleep 0.5
window_position "$window"
if [ "$WIDTH" -lt 930 ] || [ "$HEIGHT" -lt 850 ]; then
    fail "at 200 % the window is ${WIDTH}x$HEIGHT"
fi
shot zoom-200.png
glass_position "$window" 2
doubled="$(dark_run "$shots/zoom-200.png" "$column0_x")"
[ "$doubled" -ge $((designed * 2 - 8)) ] || fail "the glass at 200 % is $doubled pixels high"
xdotool key ctrl+0
sleep 0.5

# Full screen: the whole screen, the glass in fit mode, the game going on and steered.
xdotool key F11
for _ in $(seq 50); do
    window_position "$window"
    [ "$WIDTH" = 3840 ] && [ "$HEIGHT" = 2160 ] && break
    sleep 0.1
done
if [ "$WIDTH" != 3840 ] || [ "$HEIGHT" != 2160 ]; then
    fail "F11 gave a window of ${WIDTH}x$HEIGHT"
fi
sleep 1
shot zoom-full-screen.png
scale="$(fit_scale "$WIDTH" "$HEIGHT")"
glass_position "$window" "$scale"
full="$(dark_run "$shots/zoom-full-screen.png" "$column0_x")"
[ "$((full * 10))" -ge "$((designed * 25))" ] \
    || fail "the glass in full screen is $full pixels high, $designed at 100 %"
before="$(bright_pixels "$shots/zoom-full-screen.png" "$column0_x" "$glass_y" 2000)"
[ "$before" -eq 0 ] || fail "a block in the first column before any key"
for _ in 1 2 3 4 5; do
    xdotool key Left
    sleep 0.15
done
sleep 0.3
shot zoom-full-screen-left.png
after="$(bright_pixels "$shots/zoom-full-screen-left.png" "$column0_x" "$glass_y" 2000)"
[ "$after" -gt 0 ] || fail "the Left key did not move the figure to the first column"

# Ended in full screen, it comes back full screen.
stop_game
start_game game2.log
wait_for_window "ЗОРБЛЕТ" 3840x2160 >/dev/null || fail "the second start is not full screen"
sleep 1
shot zoom-second-start.png
stop_game
echo "zoom e2e: glass $designed px at 100 %, $doubled at 200 %, $full in full screen (scale $scale)"
