# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that run the program on Wayland: a headless sway of their own, run as
# an unprivileged user with a home and a private runtime folder of its own.
#   start_sway <folder>
# makes <folder>/home and <folder>/run for the user nobody, starts sway there and waits for
# its sockets. Sets compositor (its pid), run, socket (the Wayland display's name), ipc (sway's
# own socket, in run) and as_user, the command prefix that runs a program as that user on that
# compositor, with HOME and the XDG folders in the home. Returns 1, with sway's last words on
# the standard output, when sway does not start.
start_sway() {
    local folder="$1"
    home="$folder/home"
    run="$folder/run"
    mkdir -p "$home/.config" "$home/.local/share" "$run"
    chown -R nobody:nogroup "$home" "$run"
    chmod 700 "$run"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH=/usr/bin:/bin
             HOME="$home" XDG_RUNTIME_DIR="$run" XDG_CONFIG_HOME="$home/.config"
             XDG_DATA_HOME="$home/.local/share")
    # A program built with the sanitizers keeps their options.
    mapfile -t -O "${#as_user[@]}" as_user < <(sanitizer_options)
    cat >"$folder/sway.conf" <<'CONFIG'
output HEADLESS-1 resolution 1024x768
# Every window floats at the size it asks for, as on a stacking desktop.
for_window [app_id=".*"] floating enable
default_border none
default_floating_border none
CONFIG
    chmod 644 "$folder/sway.conf"
    (cd "$home" && exec "${as_user[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman sway -c "$folder/sway.conf" >"$folder/sway.log" 2>&1) &
    compositor=$!
    socket=""
    ipc=""
    for _ in $(seq 100); do
        socket="$(find "$run" -maxdepth 1 -type s -name 'wayland-[0-9]*' -printf '%f\n' | head -n 1)"
        ipc="$(find "$run" -maxdepth 1 -type s -name 'sway-ipc.*' -printf '%f\n' | head -n 1)"
        [ -n "$socket" ] && [ -n "$ipc" ] && break
        kill -0 "$compositor" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$socket" ] || [ -z "$ipc" ]; then
        tail -n 5 "$folder/sway.log"
        return 1
    fi
    as_user+=(WAYLAND_DISPLAY="$socket")
}
