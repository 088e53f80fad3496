#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Two copies of the real program on one X server share the settings file: the first zooms in
# with Ctrl and plus, the second mutes the sound with M; both are closed, and the file holds
# both changes. Then a FIFO in the file's place: the program starts without waiting on it,
# tells of it, ends at SIGTERM, and the FIFO is still there.
#   settings_copies_e2e.sh <zorblet binary> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

begin_script "$1" "$2" 1921 1960
settings="$XDG_CONFIG_HOME/TAVIR/ZORBLET.conf"
copies=()
cleanup_copies() {
    local pid
    for pid in "${copies[@]}"; do
        end_process "$pid"
    done
    cleanup
}
trap cleanup_copies EXIT

# The visible main window of the program with the given pid, waited for up to 20 s.
window_of_pid() {
    local id
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --pid "$1" --name "^ЗОРБЛЕТ\$" 2>/dev/null); do
            if xdotool getwindowgeometry "$id" 2>/dev/null | grep -q "Geometry: 500x425\$"; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# Gives the window the keyboard with a click on its menu's title, then sends the keys.
keys_to() {
    local window="$1"
    shift
    menu_position "$window"
    xdotool mousemove $((menu_x + 190)) $((menu_y + 80)) click 1
    sleep 0.3
    xdotool key "$@"
    sleep 0.5
}

# Ends the copy as its close box would (SIGTERM closes every window) and waits for it.
close_copy() {
    game="$1"
    stop_game
}

"$binary" >"$work/game-zoom.log" 2>&1 &
copies+=($!)
zooming=$!
"$binary" >"$work/game-mute.log" 2>&1 &
copies+=($!)
muting=$!
zoom_window="$(window_of_pid "$zooming")" || fail "no window of the copy that zooms"
mute_window="$(window_of_pid "$muting")" || fail "no window of the copy that mutes"
# Both have read the settings; side by side, each is clicked on its own.
xdotool windowmove "$zoom_window" 0 0
xdotool windowmove "$mute_window" 512 0
sleep 0.5

keys_to "$zoom_window" ctrl+plus
keys_to "$mute_window" m
shot settings-copies.png
# The one that changed the zoom first ends first: the last to end writes last.
close_copy "$zooming"
close_copy "$muting"
copies=()

grep -q '^Zoom=125$' "$settings" || { cat "$settings" >&2; fail "the zoom of the first copy is lost"; }
grep -q '^Muted=1$' "$settings" || { cat "$settings" >&2; fail "the mute of the second copy is lost"; }

# A FIFO where the file belongs, made here; a program that opened it would wait for a writer.
rm "$settings"
mkfifo "$settings"
start_game game-fifo.log
wait_for_window "ЗОРБЛЕТ" >/dev/null || fail "nothing shown with a FIFO as the settings file"
sleep 0.5
shot settings-fifo.png
stop_game
[ -p "$settings" ] || fail "the FIFO was replaced"
grep -q "Файл настроек не является обычным файлом: $settings" "$work/game-fifo.log" \
    || fail "the FIFO was not told of on the standard error after SIGTERM"
echo "settings of two copies kept; a FIFO in their place left alone"
