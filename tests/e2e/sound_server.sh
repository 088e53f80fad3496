# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that need a sound server of their own: a PulseAudio server whose only
# client socket and every file lie in the given folder, with one sink named "test". It runs as
# whoever runs the script, root included (it warns then, and plays all the same). Sets pulse to
# its pid and exports PULSE_SERVER (and PULSE_COOKIE) for the clients; returns 1 when it did not
# come up.
#   start_sound_server <folder> <the line that loads the sink>
start_sound_server() {
    local folder="$1" sink="$2"
    mkdir -p "$folder/sound-server"
    chmod 700 "$folder/sound-server"
    cat >"$folder/server.pa" <<CONFIG
load-module module-native-protocol-unix socket=$folder/pulse.sock auth-anonymous=1
$sink
set-default-sink test
CONFIG
    HOME="$folder/sound-server" XDG_CONFIG_HOME="$folder/sound-server" \
        XDG_RUNTIME_DIR="$folder/sound-server" \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
        -F "$folder/server.pa" >"$folder/pulse.log" 2>&1 &
    pulse=$!
    export PULSE_SERVER="unix:$folder/pulse.sock" PULSE_COOKIE="$folder/pulse-cookie"
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && return 0
        kill -0 "$pulse" 2>/dev/null || break
        sleep 0.1
    done
    cat "$folder/pulse.log" >&2
    return 1
}

# The loudness (RMS amplitude, 0 to 1) of a raw recording as parec makes it here: 16-bit
# stereo at 44100 frames a second (parec --format=s16le --rate=44100 --channels=2 --raw).
#   recording_rms <file>
recording_rms() {
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$1" -n stat 2>&1 |
        awk '/^RMS +amplitude/ { print $3 }'
}

# For a script begun with begin_script (xvfb.sh): the sound clients' own files stay in its work
# folder too (HOME is the script's home there), and at exit the sound server and a recorder (the
# pid in recorder) end before the script's own cleanup.
# shellcheck disable=SC2154 # work is set by begin_script
begin_sound_script() {
    export XDG_RUNTIME_DIR="$work/run"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    pulse=""
    recorder=""
    trap end_sound_script EXIT
}

end_sound_script() {
    local status=$?
    [ -n "$recorder" ] && end_process "$recorder"
    [ -n "$pulse" ] && end_process "$pulse"
    cleanup "$status"
}
