#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on its own X server: a first start on a Spanish desktop speaks Spanish, and
# Italian chosen on the settings' language page speaks at once, is written to the settings file
# and wins over the desktop at the next start; a first start in the C locale speaks Russian; a
# language stored before the first start wins over the desktop's. The window's own title,
# "ZORBLET", is the same in Spanish, Italian and English, so the settings dialog's title tells
# the language.
#   language_page_e2e.sh <zorblet binary> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

begin_script "$1" "$2" 2401 2440

# A visible window whose title is the one given and, when given, of this client size (the
# splash window has the main window's title). The title is compared as the text xdotool reads
# rather than searched by its pattern, which misses letters such as "ó" and, from a program
# started in a locale the system lacks, Cyrillic ones too.
#   window_titled <title> [size such as 500x425]
window_titled() {
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] || continue
        [ -z "${2:-}" ] || xdotool getwindowgeometry "$id" 2>/dev/null |
            grep -q "Geometry: $2\$" || continue
        echo "$id"
        return 0
    done
    return 1
}

# The same, waited for up to 20 s.
wait_for_title() {
    for _ in $(seq 200); do
        window_titled "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Opens the settings with F2 at the menu of the main window given and waits for the dialog of
# this title; sets dialog.
open_settings() {
    click_menu_title "$1"
    xdotool key F2
    dialog="$(wait_for_title "$2")"
}

# Closes the settings dialog with the given key and waits for it to go.
close_settings() {
    xdotool key "$1"
    for _ in $(seq 50); do
        window_titled "$2" >/dev/null || return 0
        sleep 0.1
    done
    fail "$1 did not close the settings ($2)"
}

# Starts the program with the desktop's language given; the script's own tools stay in the C
# locale, which reads the windows' titles right whatever locales the system has.
#   start_in_locale <log> <LANG>
start_in_locale() {
    start_game "$1" env LANG="$2" "$binary"
}

# The language the program speaks, started in this home with this LANG: the settings' title
# tells.
#   speaks <log> <LANG> <main window title> <settings title> <what is checked>
speaks() {
    start_in_locale "$1" "$2"
    shift
    window="$(wait_for_title "$2" 500x425)" || fail "$4: no main window titled $2"
    sleep 0.5
    open_settings "$window" "$3" || fail "$4: no settings titled $3"
    close_settings Escape "$3"
    stop_game
}

settings_file="$XDG_CONFIG_HOME/TAVIR/ZORBLET.conf"

# A Spanish desktop, first start.
start_in_locale game1.log es_ES.UTF-8
window="$(wait_for_title "ZORBLET" 500x425)" || fail "no main window titled ZORBLET under es_ES"
sleep 0.5
shot language-page-menu-es.png
open_settings "$window" "Configuración" || fail "the first start under es_ES is not in Spanish"
# The language page is the last one: Ctrl+Shift+Tab from the first goes round to it. A click
# beside the names gives the list the keys; the name typed picks the language, Enter is OK.
xdotool key ctrl+shift+Tab
sleep 0.3
window_position "$dialog"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 3 / 4)) click 1
sleep 0.2
xdotool type Italiano
sleep 0.3
shot language-page-es.png
close_settings Return "Configuración"
grep -q "^Language=7$" "$settings_file" || {
    cat "$settings_file" >&2 || true
    fail "Italian chosen on the page was not written to the settings file"
}
sleep 0.5
shot language-page-menu-it.png
open_settings "$window" "Impostazioni" || fail "Italian chosen on the page is not in force at once"
close_settings Escape "Impostazioni"
stop_game
speaks game2.log es_ES.UTF-8 "ZORBLET" "Impostazioni" "the next start under es_ES"

# The C locale in another fresh home: Russian.
enter_home "$work/home-c"
speaks game3.log C.UTF-8 "ЗОРБЛЕТ" "Настройки" "a first start in the C locale"

# A language stored before the first start wins over the Spanish desktop: Italian, and Russian.
enter_home "$work/home-stored"
mkdir -p "$XDG_CONFIG_HOME/TAVIR"
printf '[General]\nLanguage=7\n' >"$XDG_CONFIG_HOME/TAVIR/ZORBLET.conf"
speaks game4.log es_ES.UTF-8 "ZORBLET" "Impostazioni" "Language=7 stored under es_ES"
printf '[General]\nLanguage=1\n' >"$XDG_CONFIG_HOME/TAVIR/ZORBLET.conf"
speaks game5.log es_ES.UTF-8 "ЗОРБЛЕТ" "Настройки" "Language=1 stored under es_ES"
echo "1 passed, 0 failed"
