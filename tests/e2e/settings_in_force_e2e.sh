#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on its own X server: the sound muted with M and the window made full screen
# with F11, each followed by the settings opened with F2 and closed with OK untouched; neither
# is undone by the dialog, and the mute is what is kept at exit. Screenshots of the dialog go to
# the folder for screenshots.
#   settings_in_force_e2e.sh <zorblet binary> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

begin_script "$1" "$2" 2241 2280
start_window_manager

# F2, a look at the sound page, and OK (Enter) without a change.
settings_ok_untouched() {
    local name="$1"
    xdotool key F2
    wait_for_window "Настройки" >/dev/null || fail "$name: F2 did not open the settings"
    sleep 0.5
    # The keys page, the view page, then the sound page.
    xdotool key ctrl+Tab ctrl+Tab
    sleep 0.3
    shot "settings-in-force-$name.png"
    xdotool key Return
    for _ in $(seq 50); do
        window_of "Настройки" >/dev/null || return 0
        sleep 0.1
    done
    fail "$name: Enter did not close the settings"
}

start_game game1.log
window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" || fail "no main window"
sleep 0.5
click_menu_title "$window"

xdotool key m
sleep 0.3
settings_ok_untouched muted
xdotool key F11
wait_for_window "ЗОРБЛЕТ" 1024x768 >/dev/null || fail "F11 did not make the window full screen"
settings_ok_untouched full-screen
sleep 0.5
window_of "ЗОРБЛЕТ" 1024x768 >/dev/null || fail "OK in the settings left full screen"
stop_game

config="$XDG_CONFIG_HOME/TAVIR/ZORBLET.conf"
grep -q '^Muted=1' "$config" || fail "OK in the settings brought the sound back: $(cat "$config")"
grep -q '^FullScreen=1' "$config" || fail "the window was not full screen at exit"
echo "1 passed, 0 failed"
