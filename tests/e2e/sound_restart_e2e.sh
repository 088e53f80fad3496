#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The sound comes back when the sound server does: in a one-player game on an X server and a
# sound server of the test's own (a null sink, whose monitor is recorded), the game is heard;
# then the server is killed, the game plays on in silence, and a new server is started on the
# same socket, as a desktop's sound service restarts; the next effects must be heard on it, and
# the program says nothing of it all.
#   sound_restart_e2e.sh <zorblet program> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
# shellcheck source=sound_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/sound_server.sh"

begin_script "$1" "$2" 2081 2120
begin_sound_script

# Records the sound server's output while the keys given are pressed, one every quarter of a
# second; sets rms to the loudness of the recording <name>.raw.
listen() {
    local name="$1" key
    shift
    parec -d test.monitor --format=s16le --rate=44100 --channels=2 --raw >"$work/$name.raw" &
    recorder=$!
    sleep 0.3
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.25
    done
    sleep 0.5
    end_process "$recorder"
    recorder=""
    rms="$(recording_rms "$work/$name.raw")"
    echo "RMS $name: ${rms:-nothing recorded}"
}

start_sound_server "$work" "load-module module-null-sink sink_name=test" \
    || fail "the sound server did not start"
start_game game.log
window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" || fail "no main window"
sleep 0.5
click_one_player "$window"
listen before Left Right Up Left Right Up
awk -v rms="${rms:-0}" 'BEGIN { exit !(rms > 0.001) }' \
    || fail "the game was not heard before the sound server went (RMS ${rms:-none})"

# The server dies; the game plays on, silent.
kill -KILL "$pulse"
wait "$pulse" 2>/dev/null || true
pulse=""
for key in Left Right Up Left Right Up; do
    xdotool key "$key"
    sleep 0.25
done
kill -0 "$game" 2>/dev/null || fail "the game ended when the sound server went"

# A new server on the same socket: the game's next effects are heard there.
start_sound_server "$work" "load-module module-null-sink sink_name=test" \
    || fail "the sound server did not start again"
# The stream on the server that went is let go once Qt reports it failed, which can take a
# moment on a slow build; the next effects then play on the new server. A few tries, each of
# a few moves, so that a late report is told apart from a game that stays silent.
heard=""
for try in 1 2 3; do
    listen "after-$try" Left Right Up Left Right Up Left Right
    if awk -v rms="${rms:-0}" 'BEGIN { exit !(rms > 0.001) }'; then
        heard=yes
        break
    fi
done
shot sound-restart.png
[ -n "$heard" ] || fail "the game stayed silent after the sound server came back (RMS ${rms:-none})"
stop_game
if grep -v -e '^QStandardPaths' "$work/game.log" | grep -q .; then
    fail "the game spoke of the sound server"
fi
echo "1 passed, 0 failed"
