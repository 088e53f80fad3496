#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A program as it is installed makes sound: on an X server and a sound server of its own (a
# null sink, whose monitor is recorded), a one-player game is steered and dropped, and the
# recording must be loud enough to be heard. The program finds its sound module from its own
# folder, so this fails when the module is not where the installed program looks.
#   sound_heard_e2e.sh <zorblet program> <folder for screenshots>
#   sound_heard_e2e.sh --installed <build folder> <folder for screenshots>
# The second form installs the build into a fresh prefix first and plays the program there.
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
# shellcheck source=sound_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/sound_server.sh"

if [ "$1" = --installed ]; then
    begin_script "" "$3" 1801 1840
    # The prefix lies in the work folder, which goes at exit.
    cmake --install "$2" --prefix "$work/prefix" >/dev/null
    binary="$work/prefix/games/zorblet"
else
    begin_script "$1" "$2" 1761 1800
fi
begin_sound_script

start_sound_server "$work" "load-module module-null-sink sink_name=test" \
    || fail "the sound server did not start"
start_game game.log
window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" || fail "no main window"
sleep 0.5
parec -d test.monitor --format=s16le --rate=44100 --channels=2 --raw >"$work/heard.raw" &
recorder=$!
# One player; then steps, turns and drops.
click_one_player "$window"
for key in Left Right Up space Left Up space; do
    xdotool key "$key"
    sleep 0.2
done
sleep 0.5
end_process "$recorder"
recorder=""
shot sound-heard.png
stop_game

rms="$(recording_rms "$work/heard.raw")"
[ -n "$rms" ] || fail "nothing was recorded"
echo "RMS of the game's sound: $rms"
awk -v rms="$rms" 'BEGIN { exit !(rms > 0.001) }' \
    || fail "the program made no sound (RMS $rms): was its sound module found?"
echo "1 passed, 0 failed"
