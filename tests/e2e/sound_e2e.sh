#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program with a sound server of the test's own: a PulseAudio server with a null sink,
# whose monitor is recorded while the game is played. A drop and the rows it completes make
# sound when they happen, each glass of a game for two is heard from its own side, and M makes
# the game silent until pressed again. Then the program starts with no server at all: the
# window comes, the game plays and the program says nothing.
#   sound_e2e.sh <zorblet binary> <folder for screenshots> <game writer>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
# shellcheck source=sound_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/sound_server.sh"

begin_script "$1" "$2" 1561 1600
game_writer="$3"
begin_sound_script

# The server's only output writes what it plays, in real time and silence included, into a
# pipe that is copied into one recording of the whole run: a position in the recording is a
# moment of the run.
recording="$work/recording.raw"
mkfifo "$work/sink.fifo"
cat "$work/sink.fifo" >"$recording" &
recorder=$!
start_sound_server "$work" "load-module module-pipe-sink file=$work/sink.fifo sink_name=test \
format=s16le rate=44100 channels=2 use_system_clock_for_timing=yes" \
    || fail "the sound server did not start"

# The position of now in the recording, in bytes (44100 frames of 4 bytes a second).
mark() {
    stat -c %s "$recording"
}

# The part of the recording between two marks, as a raw file of its own in the work folder.
part() {
    local from="$1" to="$2" name="$3"
    head -c "$to" "$recording" | tail -c $((to - from)) >"$work/$name"
}

# Per 10 ms of a recording: the time from its start and the loudness (RMS) of the left and the
# right channel.
levels() {
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/$1" -t dat - | awk '
        /^;/ { next }
        {
            n++; l += $2 * $2; r += $3 * $3
            if (n == 441) {
                printf "%.2f %.6f %.6f\n", t, sqrt(l / n), sqrt(r / n)
                t += 0.01; n = 0; l = 0; r = 0
            }
        }'
}

# The stretches of sound in a recording, one a line: start, end (seconds). A stretch ends at
# 50 ms of silence.
bursts() {
    levels "$1" | awk '
        { loud = ($2 > 0.001 || $3 > 0.001) }
        loud && !on { on = 1; start = $1 }
        loud { last = $1 }
        on && !loud && $1 - last >= 0.05 { print start, last + 0.01; on = 0 }
        END { if (on) print start, last + 0.01 }'
}

# The whole recording's loudness on the left and on the right.
channels() {
    levels "$1" | awk '{ l += $2 * $2; r += $3 * $3; n++ }
                       END { if (n) printf "%.6f %.6f\n", sqrt(l / n), sqrt(r / n); else print "0 0" }'
}

# One player's drop in the kept game for two: nothing is heard while the figures only fall; the
# drop is heard at the key, then half a second later the figure is fixed and the two rows it
# completed vanish one after the other. Sets left and right to the loudness on each side.
drop_and_listen() {
    local key="$1" name="$2" before pressed after
    before="$(mark)"
    sleep 1
    pressed="$(mark)"
    xdotool key "$key"
    sleep 2
    after="$(mark)"
    part "$before" "$pressed" "quiet-$name"
    [ -z "$(bursts "quiet-$name")" ] || fail "$name: sound before the drop"
    part "$pressed" "$after" "$name"
    bursts "$name" >"$work/$name.bursts"
    echo "--- $name: sound at (s after the key):" && cat "$work/$name.bursts"
    read -r left right <<<"$(channels "$name")"
    awk '
        NR == 1 { drop = $1; dropEnd = $2 }
        NR == 2 { landing = $1 }
        { end = $2 }
        END {
            if (NR < 2) { print "fewer than two stretches of sound"; exit 1 }
            # The sound server and the pipe add some delay.
            if (drop > 0.4) { print "no sound at the drop"; exit 1 }
            if (dropEnd - drop > 0.25) { print "the drop did not end before the landing"; exit 1 }
            if (landing - drop < 0.35 || landing - drop > 0.8) { print "no sound at the landing"; exit 1 }
            # The fixed figure alone is short; with the two rows the sound goes on.
            if (end - landing < 0.3) { print "no sound for the rows"; exit 1 }
        }' "$work/$name.bursts" || fail "$name: the sound did not follow the game"
}

# A game for two whose lines each complete two rows, taken up as the game kept at the last exit.
mkdir -p "$XDG_DATA_HOME/zorblet"
"$game_writer" "$XDG_DATA_HOME/zorblet/kept.zsg" || fail "the game could not be written"
start_game game1.log
window="$(wait_for_window "ЗОРБЛЕТ" 610x425 || wait_for_window "ЗОРБЛЕТ" 500x425)" \
    || fail "no main window"
sleep 0.5
menu_position "$window"
# Continue, at (15, 219) in the menu.
xdotool mousemove $((menu_x + 15 + 110)) $((menu_y + 219 + 18)) click 1
window="$(wait_for_window "ЗОРБЛЕТ" 610x425)" || fail "the kept game for two did not come back"
window_position "$window"

# Player 1's glass is on the right, player 2's on the left.
drop_and_listen space right
awk -v l="$left" -v r="$right" 'BEGIN { exit !(r > 2 * l) }' \
    || fail "the right glass's sound is not louder on the right (left $left, right $right)"
drop_and_listen x left
awk -v l="$left" -v r="$right" 'BEGIN { exit !(l > 2 * r) }' \
    || fail "the left glass's sound is not louder on the left (left $left, right $right)"
shot sound-two-players.png

# M: nothing the players do is heard, and the window says so in its corner.
xdotool key m
sleep 0.3
shot sound-muted.png
before="$(mark)"
for key in Left Right a d Up w space z; do
    xdotool key "$key"
    sleep 0.15
done
sleep 1
part "$before" "$(mark)" muted
[ -z "$(bursts muted)" ] || fail "the muted game made sound: $(bursts muted | tr '\n' ' ')"
xdotool key m
sleep 0.3
shot sound-unmuted.png
# Two parts of screenshots, the same rectangle of each, differ in this many pixels.
differing_pixels() {
    local geometry="$1"
    convert "$shots/$2" -crop "$geometry" +repage "$work/first.png"
    convert "$shots/$3" -crop "$geometry" +repage "$work/second.png"
    compare -metric AE -fuzz 10% "$work/first.png" "$work/second.png" null: 2>&1 || true
}
differing="$(differing_pixels "200x22+$X+$Y" sound-muted.png sound-unmuted.png)"
[ "${differing%% *}" -gt 50 ] || fail "no note in the corner while muted ($differing pixels)"
before="$(mark)"
xdotool key Left a
sleep 0.7
part "$before" "$(mark)" unmuted
[ -n "$(bursts unmuted)" ] || fail "the game stayed silent after the second M"
stop_game

# --- No sound server: the game starts, plays and says nothing --------------------------------

end_process "$pulse"
pulse=""
end_process "$recorder"
recorder=""
export PULSE_SERVER="unix:$work/no-server.sock"
rm -f "$XDG_DATA_HOME/zorblet/kept.zsg"
# Fresh settings: the window does not take up the place and size the game for two left.
export XDG_CONFIG_HOME="$work/config-2"
start_game game2.log
window="$(wait_for_window "ЗОРБЛЕТ" 500x425)" || fail "no main window without a sound server"
sleep 0.5
menu_position "$window"
# One player, at (15, 136) in the menu.
xdotool mousemove $((menu_x + 15 + 110)) $((menu_y + 136 + 18)) click 1
sleep 0.5
window_position "$window"
glass_x=$((X + (500 - 305) / 2 + 14))
shot sound-none-start.png
for key in Left Up space; do
    xdotool key "$key"
    sleep 0.2
done
shot sound-none-played.png
moved="$(differing_pixels "162x396+$glass_x+$((Y + 14))" sound-none-start.png \
    sound-none-played.png)"
[ "${moved%% *}" -gt 100 ] || fail "the game did not play without a sound server"
stop_game
if grep -v -e '^QStandardPaths' "$work/game2.log" | grep -q .; then
    fail "the game spoke without a sound server"
fi
echo "1 passed, 0 failed"
