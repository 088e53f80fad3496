#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The installed program started as a desktop starts it: the command of the installed desktop
# entry's Exec line, found on the PATH, in the home as its working folder. Twice in a row in
# each home, a lived-in one and an empty one as a new account's, since the first start makes
# the settings and data folders that the next start then finds among the home's entries. Each
# time the menu comes up and stays, SIGTERM ends the program with status 0, the hall of fame
# is in the home and the settings in ~/.config/TAVIR/ZORBLET.conf.
#   desktop_entry_e2e.sh <build folder> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

build="$(realpath "$1")"
begin_script "" "$2" 1961 2000
# The prefix lies in the work folder, which goes at exit.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
entries=("$work/prefix/share/applications/"*.desktop)
if [ ! -f "${entries[0]}" ] || [ ${#entries[@]} -ne 1 ]; then
    fail "not one desktop entry installed: ${entries[*]}"
fi
read_desktop_command "${entries[0]}"
export PATH="$work/prefix/games:$work/prefix/bin:$PATH"
found="$(command -v "${desktop_command[0]}")" || fail "${desktop_command[0]} is not on the PATH"
[[ "$found" == "$work/prefix/"* ]] || fail "the desktop entry starts $found, not the installed program"

for kind in lived-in bare; do
    if [ "$kind" = bare ]; then
        enter_home "$work/bare-home" bare
    fi
    for start in first second; do
        name="desktop-$kind-$start"
        start_game "game-$name.log" "${desktop_command[@]}"
        menu_stays "$name"
        stop_game
        [ -f "$home/zorblet.hsc" ] || fail "$name: no hall of fame written in the home"
        [ -f "$home/.config/TAVIR/ZORBLET.conf" ] || fail "$name: no settings written in the home"
    done
done
echo "1 passed, 0 failed"
