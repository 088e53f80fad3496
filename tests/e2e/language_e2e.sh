#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on its own X server: it starts in Russian, a click on the English flag
# switches it, and after a normal exit it starts again in English.
#   language_e2e.sh <zorblet binary> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

begin_script "$1" "$2" 1401 1440

start_game game.log
sleep 1
shot splash.png
window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" || fail "no main window titled ЗОРБЛЕТ"
sleep 0.5
shot menu-russian.png

# The English flag lies at (336, 360) in the menu panel, which is centred in the window.
menu_position "$window"
xdotool mousemove $((menu_x + 336 + 16)) $((menu_y + 360 + 10)) click 1
wait_for_window "ZORBLET" 500x425 >/dev/null || fail "no main window titled ZORBLET"
sleep 0.5
shot menu-english.png
stop_game
grep -q "^Language=2$" "$XDG_CONFIG_HOME/TAVIR/ZORBLET.conf" || {
    cat "$XDG_CONFIG_HOME/TAVIR/ZORBLET.conf" >&2 || true
    fail "the language was not stored"
}
[ -f "$home/zorblet.hsc" ] || fail "no hall of fame written at exit"

start_game game2.log
wait_for_window "ZORBLET" 500x425 >/dev/null || fail "no main window titled ZORBLET at the second start"
stop_game

# Asked to end while the splash window is still up, the program ends there normally too.
rm -f "$home/zorblet.hsc"
start_game game3.log
# The splash window, or the main window should the splash be gone already; should neither
# show, the program is asked to end all the same.
wait_for_window "ZORBLET" >/dev/null || true
stop_game
[ -f "$home/zorblet.hsc" ] || fail "no hall of fame written when ended during the splash"
echo "1 passed, 0 failed"
