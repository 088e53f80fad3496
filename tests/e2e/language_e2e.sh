#!/usr/bin/env bash
# The real program on its own X server: it starts in Russian, a click on the English flag
# switches it, and after a normal exit it starts again in English.
#   language_e2e.sh <zorblet binary> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

binary="$1"
shots="$2"
mkdir -p "$shots"
work="$(mktemp -d)"
export XDG_CONFIG_HOME="$work/config"
cd "$work"

game=""
xvfb=""
cleanup() {
    [ -n "$game" ] && end_process "$game"
    [ -n "$xvfb" ] && end_process "$xvfb"
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 120 220 "$work/xvfb.log" || { echo "no X server could be started"; exit 1; }

# The main window: the visible window with the given title that is as wide as the main window
# (the splash window has the same title).
main_window() {
    local title="$1" id
    for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
        if xdotool getwindowgeometry "$id" | grep -q "Geometry: 500x425"; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

wait_for_main_window() {
    local title="$1" id
    for _ in $(seq 200); do
        if id="$(main_window "$title")"; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    echo "no main window titled $title" >&2
    return 1
}

stop_game() {
    kill -TERM "$game"
    local status=0
    wait "$game" || status=$?
    game=""
    [ "$status" -eq 0 ] || { echo "the game ended with status $status"; exit 1; }
}

"$binary" >"$work/game.log" 2>&1 &
game=$!
sleep 1
import -window root "$shots/splash.png"
window="$(wait_for_main_window "ЗОРБЛЕТ")"
sleep 0.5
import -window root "$shots/menu-russian.png"

# The English flag lies at (336, 360) in the menu panel, which is centred in the window.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + (500 - 385) / 2 + 336 + 16)) $((Y + (425 - 401) / 2 + 360 + 10)) click 1
wait_for_main_window "ZORBLET" >/dev/null
sleep 0.5
import -window root "$shots/menu-english.png"
stop_game
grep -q "^Language=2$" "$XDG_CONFIG_HOME/TAVIR/ZORBLET.conf" || {
    echo "the language was not stored"
    cat "$XDG_CONFIG_HOME/TAVIR/ZORBLET.conf" || true
    exit 1
}
[ -f "$work/zorblet.hsc" ] || { echo "no hall of fame written at exit"; exit 1; }

"$binary" >"$work/game2.log" 2>&1 &
game=$!
wait_for_main_window "ZORBLET" >/dev/null
stop_game

# Asked to end while the splash window is still up, the program ends there normally too.
rm -f "$work/zorblet.hsc"
"$binary" >"$work/game3.log" 2>&1 &
game=$!
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^ZORBLET$' >/dev/null 2>&1 && break
    sleep 0.1
done
stop_game
[ -f "$work/zorblet.hsc" ] || { echo "no hall of fame written when ended during the splash"; exit 1; }
echo "1 passed, 0 failed"
