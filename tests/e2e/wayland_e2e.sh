#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program natively on Wayland: a headless sway of the test's own, run with the program
# as an unprivileged user in a home of its own, the keys typed by a virtual keyboard with the
# standard keymap. The windows carry the desktop entry's id as their app_id; the menu draws;
# the keys steer a game; F11 fills the screen and Ctrl + Plus zooms; a game played to its end
# asks for a name, and SIGTERM then ends the program with status 0, the name written; no EGL
# driver is loaded. Started again with a French (AZERTY) keymap, the keys page of the settings
# names player 2's keys as that layout labels them, and a game in play at SIGTERM is kept.
# Skipped (status 77) only when no compositor can be started at all.
#   wayland_e2e.sh <zorblet binary> <folder for screenshots> <virtual_keyboard>
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
# shellcheck source=sway.sh
source "$here/sway.sh"

binary="$(realpath "$1")"
shots="$2"
keyboard_client="$(realpath "$3")"
mkdir -p "$shots"
work="$(mktemp -d)"
chmod 755 "$work"
game=""
keyboard=""
compositor=""
cleanup() {
    exec 3>&- 2>/dev/null || true
    [ -n "$game" ] && end_process "$game"
    [ -n "$keyboard" ] && end_process "$keyboard"
    [ -n "$compositor" ] && end_process "$compositor"
    rm -rf "$work"
}
trap cleanup EXIT

# A lived-in home for the user the compositor and the program run as.
if ! start_sway "$work" >"$work/sway-start.txt"; then
    echo "SKIPPED: no headless Wayland compositor could be started (sway):"
    cat "$work/sway-start.txt"
    exit 77
fi
screens="$work/screens"
mkdir -p "$screens"
fill_like_a_home "$home"
chown -R nobody:nogroup "$home" "$screens"
cd "$home"

fail() {
    echo "FAILED: $*" >&2
    local log
    for log in "$work"/game*.log "$work"/keyboard*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; cat "$log" >&2; }
    done
    exit 1
}

# Every view sway shows, one a line: app_id, title, x, y, width, height, full screen (0 or 1),
# shell, separated by tabs.
views() {
    "${as_user[@]}" swaymsg -s "$run/$ipc" -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") is not None or node.get("shell"):
        r = node["rect"]
        print("\t".join(str(v) for v in (node.get("app_id"), node.get("name"), r["x"], r["y"],
              r["width"], r["height"], node.get("fullscreen_mode", 0), node.get("shell"))))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

# Waits up to 20 s for a view with the title and, when given, a size that matches the regular
# expression (such as 500x425, or [0-9]+x531 for the height alone); sets
# X, Y, WIDTH, HEIGHT, FULL, APP_ID and SHELL from it.
wait_for_view() {
    local title="$1" size="${2:-}" line
    for _ in $(seq 200); do
        line="$(views | awk -F'\t' -v t="$title" -v s="$size" \
            '$2 == t && (s == "" || $5 "x" $6 ~ "^" s "$") { print; exit }')"
        if [ -n "$line" ]; then
            IFS=$'\t' read -r APP_ID _ X Y WIDTH HEIGHT FULL SHELL <<<"$line"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# A screenshot of the whole output into the folder for screenshots.
shot() {
    "${as_user[@]}" grim "$screens/$1"
    cp "$screens/$1" "$shots/$1"
}

# A keyboard with the layout given, which stays on the seat as a real one does, typing what
# keys writes to it.
start_keyboard() {
    rm -f "$work/keys.fifo"
    mkfifo -m 600 "$work/keys.fifo"
    chown nobody:nogroup "$work/keys.fifo"
    "${as_user[@]}" "$keyboard_client" --layout "$1" <"$work/keys.fifo" \
        >"$work/keyboard-$1.log" 2>&1 &
    keyboard=$!
    exec 3>"$work/keys.fifo"
    sleep 0.5
    kill -0 "$keyboard" 2>/dev/null || fail "the virtual keyboard did not start"
}

stop_keyboard() {
    exec 3>&-
    wait "$keyboard" || fail "the virtual keyboard ended with status $?"
    keyboard=""
}

# Types the keys (evdev codes, see virtual_keyboard.c) one after another, giving the program
# time to answer each.
keys() {
    local key
    for key in "$@"; do
        echo "$key" >&3
        sleep "${pause:-0.3}"
    done
}

# The program as the user, on the compositor; stop_game (xvfb.sh) ends it with SIGTERM.
start_game() {
    "${as_user[@]}" QT_QPA_PLATFORM=wayland "$binary" >"$work/$1" 2>&1 &
    game=$!
}

# Starts a game for one player from the menu of a fresh start with the keys: the focus is on
# the first button, three Tabs take it to "One player" and Space presses it; waits for the
# figure, alone in the glass. Sets glass_x and glass_y to the glass's top-left corner on the
# screen, the panel centred in the main window at X, Y.
start_one_player() {
    keys 15 15 15 57
    glass_x=$((X + (500 - 305) / 2 + 14))
    glass_y=$((Y + 14))
    local extent=none
    for _ in $(seq 30); do
        extent="$(glass_now "$1")"
        [ "$(figure_blocks "$extent")" = 4 ] && return 0
        sleep 0.1
    done
    fail "no figure alone in the glass after Tab and Space at the menu: $extent"
}

figure_blocks() {
    cut -d' ' -f3 <<<"$1"
}

# What lies in the glass on a fresh screenshot: "<leftmost> <rightmost> <blocks>" or none.
glass_now() {
    shot "$1"
    glass_cells "$screens/$1" "$glass_x" "$glass_y" | glass_extent
}

# How many pixels high the glass of a one-player game is drawn at the given scale on the
# screenshot, in the main window at X, Y of WIDTH × HEIGHT: the glass's dark background down the
# middle of its first column.
glass_height() {
    local x y
    x="$(awk -v s="$2" -v x="$X" -v w="$WIDTH" 'BEGIN { print x + int((w - int(305 * s + 0.5)) / 2) + int(23 * s + 0.5) }')"
    y="$(awk -v s="$2" -v y="$Y" -v h="$HEIGHT" 'BEGIN { print y + int((h - int(425 * s + 0.5)) / 2) }')"
    convert "$screens/$1" -crop "1x$(awk -v s="$2" 'BEGIN { print int(425 * s) }')+$x+$y" +repage \
        -depth 8 txt:- | awk -F'[,: ()]+' 'NR > 1 { b = $3; if ($4 > b) b = $4; if ($5 > b) b = $5
                                                    if (b > 8 && b < 112) n++ } END { print n + 0 }'
}

# The text of a part of a screenshot, enlarged three times for tesseract, without blanks
# (which it reads after a comma or not).
read_text() {
    convert "$screens/$1" -crop "$2" +repage -resize 300% "$work/ocr.png"
    tesseract "$work/ocr.png" - --psm "${psm:-7}" 2>/dev/null | tr -d ' \n'
}

# Player 2's keys to move left (two of them), move right (two) and turn clockwise (one), as the
# keys page of the settings shows them on the screenshot, the dialog at X, Y: one field at a
# time, the inside of each (80 × 22 pixels with its frame), read as a single character.
keys_of_player2() {
    local page="$1" fields="" row column
    for row in 0 1 3; do
        for column in 0 1; do
            [ "$row" = 3 ] && [ "$column" = 1 ] && continue
            fields="$fields$(read_text "$page" \
                "60x16+$((X + 276 + column * 86))+$((Y + 268 + row * 24))")"
            [ "$column" = 0 ] && [ "$row" != 3 ] && fields="$fields,"
        done
        fields="$fields|"
    done
    echo "$fields"
}

# --- The first start, with a US keyboard -------------------------------------------------

start_keyboard us
start_game game1.log
wait_for_view "ЗОРБЛЕТ" 500x425 || fail "no main window of 500x425 on the compositor"
entry_class="$(sed -n 's/^StartupWMClass=//p' "$here/../../packaging/org.example.zorblet.desktop.in")"
[ "$APP_ID" = "$entry_class" ] && [ "$APP_ID" = org.example.zorblet ] \
    || fail "the main window's app_id is '$APP_ID', not the desktop entry's '$entry_class'"
[ "$SHELL" = xdg_shell ] || fail "the main window is a $SHELL window, not a native xdg_shell one"
sleep 1
main_x="$X"
main_y="$Y"

# The menu is drawn: its purple title, in the panel centred in the window.
shot wayland-menu.png
menu_x=$((X + (500 - 385) / 2))
menu_y=$((Y + (425 - 401) / 2))
purple="$(convert "$screens/wayland-menu.png" -crop "240x70+$((menu_x + 72))+$((menu_y + 40))" \
    +repage -depth 8 txt:- | awk -F'[,: ()]+' 'NR > 1 && $3 > 90 && $4 < 60 && $5 > 90 { n++ }
                                              END { print n + 0 }')"
[ "$purple" -gt 300 ] || fail "the menu's title is not drawn ($purple purple pixels)"

# A game for one player, steered by the keys.
start_one_player wayland-game-start.png
pause=0.15 keys 105 105 105 105 105 105
extent="$(glass_now wayland-game-left.png)"
[ "${extent%% *}" = 0 ] && [ "$(figure_blocks "$extent")" = 4 ] \
    || fail "Left did not take the figure to the first column: $extent"
pause=0.15 keys 106 106 106 106 106 106 106 106 106
extent="$(glass_now wayland-game-right.png)"
[ "$(cut -d' ' -f2 <<<"$extent")" = 8 ] && [ "$(figure_blocks "$extent")" = 4 ] \
    || fail "Right did not take the figure to the last column: $extent"

# The help pauses the game; P goes on after it.
keys 59
wait_for_view "Справка" || fail "F1 did not open the help"
sleep 0.5
shot wayland-help.png
keys 1 25
# The keys page of the settings (F2, which pauses the game too) names the keys as a US keyboard
# labels them; Escape closes it, P goes on.
keys 60
wait_for_view "Настройки" || fail "F2 did not open the settings"
sleep 0.5
shot wayland-keys-us.png
us_keys="$(psm=10 keys_of_player2 wayland-keys-us.png)"
[ "$us_keys" = "A,Q|D,E|W|" ] || fail "with a US keyboard the keys page names player 2's keys $us_keys"
keys 1 25
X="$main_x"
Y="$main_y"

# F11: the whole output, then back.
keys 87
wait_for_view "ЗОРБЛЕТ" 1024x768 || fail "F11 did not fill the screen"
[ "$FULL" = 1 ] || fail "after F11 the window is not in full screen"
sleep 0.5
shot wayland-full-screen.png
keys 87
wait_for_view "ЗОРБЛЕТ" 500x425 || fail "a second F11 did not bring the window back"
# Ctrl + Plus (Ctrl, Shift and =) draws the game at 125 %, the window grown to hold it; Ctrl + 0
# draws it at 100 % again. The glass's height tells: 396 pixels at 100 %.
keys 29+42+13
wait_for_view "ЗОРБЛЕТ" '[0-9]+x531' || fail "Ctrl + Plus did not grow the window to 125 %"
sleep 0.5
shot wayland-zoom-125.png
zoomed="$(glass_height wayland-zoom-125.png 1.25)"
[ "$zoomed" -ge 485 ] && [ "$zoomed" -le 500 ] \
    || fail "at 125 % the glass is $zoomed pixels high, not 495"
keys 29+11
sleep 0.5
wait_for_view "ЗОРБЛЕТ"
shot wayland-zoom-100.png
normal="$(glass_height wayland-zoom-100.png 1)"
[ "$normal" -ge 388 ] && [ "$normal" -le 400 ] \
    || fail "after Ctrl + 0 the glass is $normal pixels high, not 396"
X="$main_x"
Y="$main_y"
sleep 0.5

# Figures dropped one after another until the game ends with the name dialog.
found=""
for _ in $(seq 40); do
    pause=0.6 keys 57
    if views | awk -F'\t' '$2 == "Победа!" { found = 1 } END { exit !found }'; then
        found=yes
        break
    fi
done
[ -n "$found" ] || fail "the game did not end with the name dialog"
wait_for_view "Победа!" || fail "the name dialog went away"
sleep 0.5
# The proposed name is selected: typing replaces it.
pause=0.1 keys 17 30 21 38 30 49 32  # w a y l a n d
sleep 0.3
shot wayland-name-typed.png

# Under Wayland the program holds no EGL driver (Mesa, LLVM): it draws into shared memory.
if grep -E 'libLLVM|/dri/|libgallium|libglapi|libgbm' "/proc/$game/maps" >"$work/egl.txt"; then
    fail "the program loaded an EGL driver: $(awk '{ print $6 }' "$work/egl.txt" | sort -u)"
fi
peak="$(awk '/^VmHWM/ { print $2 }' "/proc/$game/status")"

# SIGTERM with the dialog open enters the name as it stands and writes the files.
stop_game
[ -f "$home/zorblet.hsc" ] || fail "no hall of fame written at SIGTERM"
has_name_bytes "$home/zorblet.hsc" wayland || fail "the hall of fame lacks the name typed"
[ -f "$home/.config/TAVIR/ZORBLET.conf" ] || fail "no settings written at SIGTERM"
stop_keyboard

# --- Started again, with a French keyboard ------------------------------------------------

start_keyboard fr
start_game game2.log
wait_for_view "ЗОРБЛЕТ" 500x425 || fail "no main window at the second start"
sleep 1
main_x="$X"
main_y="$Y"
start_one_player wayland-game-fr.png
keys 60
wait_for_view "Настройки" || fail "F2 did not open the settings with a French keyboard"
sleep 0.5
shot wayland-keys-fr.png
fr_keys="$(psm=10 keys_of_player2 wayland-keys-fr.png)"
# The keys left of D and right of Tab, and the one above S, as AZERTY labels them.
[ "$fr_keys" = "Q,A|D,E|Z|" ] \
    || fail "with a French keyboard the keys page names player 2's keys $fr_keys"
# The help names them so too.
keys 1
sleep 0.5
keys 59
wait_for_view "Справка" || fail "F1 did not open the help with a French keyboard"
sleep 0.5
shot wayland-help-fr.png
# Player 2's keys to move left, the first line of the help's last column (the reading drops
# the comma).
help_keys="$(read_text wayland-help-fr.png "150x20+$((X + 468))+$((Y + 68))" | tr -d ',.')"
[ "$help_keys" = QA ] || fail "with a French keyboard the help names player 2's left keys $help_keys"
keys 1
stop_game
[ -f "$home/.local/share/zorblet/kept.zsg" ] || fail "the game in play at SIGTERM was not kept"
stop_keyboard

echo "wayland e2e: app_id $APP_ID, player 2's keys $us_keys (us) and $fr_keys (fr), peak $peak kB"
