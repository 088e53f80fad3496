#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program started, one case after another, where what its files, folders, settings
# and environment hold is the worst a player's machine can offer: each time the menu must come
# up and stay, and SIGTERM must end the program with status 0 and no abort. The program runs
# as an unprivileged user with a home of its own, so that what it does to odd files can never
# reach the system's.
#   hostile_start_e2e.sh <zorblet binary> <folder for screenshots>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

begin_script "$1" "$2" 1841 1880

# The user the program runs as; root only when no such user exists (then file modes mean less).
runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
id nobody >/dev/null 2>&1 || runner=()
# The binary must be reachable by that user: a copy in the work folder, with its sound module.
chmod 755 "$work"
cp "$binary" "$work/zorblet"
module="$(dirname "$binary")/libzorblet_sound.so"
if [ -e "$module" ]; then
    cp "$module" "$work/"
fi
binary="$work/zorblet"

# Some bytes that are no file format at all, the same at every run: garbage <file> [count].
garbage() {
    LC_ALL=C awk -v count="${2:-3000}" 'BEGIN { srand(7); for (i = 0; i < count; i++)
        printf "%c", int(rand() * 255) + 1 }' >"$1"
}

# Waits for the menu, answering with Return each message box the start shows first (a damaged
# file is told so before the menu comes up); fails when neither comes. The program's windows
# are found by its process, since a locale the program cannot speak changes how its titles
# reach the X server.
wait_for_menu() {
    local id geometry
    for _ in $(seq 300); do
        for id in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
            geometry="$(xdotool getwindowgeometry "$id" 2>/dev/null)" || continue
            # The menu, as wide as a game left it; the splash; or a box of the game's,
            # looked at and answered.
            grep -q "Geometry: [0-9]*x425$" <<<"$geometry" && return 0
            grep -q "Geometry: 608x271$" <<<"$geometry" && continue
            grep -q "Geometry: [0-9]*x[0-9]*$" <<<"$geometry" || continue
            shot "hostile-$name-box.png"
            xdotool key Return
            sleep 0.3
        done
        sleep 0.1
    done
    return 1
}

# A fresh home for a case: HOME, the settings and data folders under it, the working folder =
# HOME; case_env holds the environment the program gets.
new_home() {
    home="$work/home-$1"
    mkdir -p "$home/.config/TAVIR" "$home/.local/share/zorblet"
    cp /etc/skel/.bashrc "$home/" 2>/dev/null || echo "# a shell's settings" >"$home/.bashrc"
    case_env=(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
        XDG_RUNTIME_DIR="$home/.run" LANG=C.UTF-8)
    mkdir -m 700 "$home/.run"
}

settings="/.config/TAVIR/ZORBLET.conf"
kept="/.local/share/zorblet/kept.zsg"

# Each case: a name, and the set-up it runs in the fresh home ($home) before the start.
cases=(
    "settings-garbage|garbage \"\$home$settings\""
    "settings-extreme|printf '[General]\\nLanguage=99999999999999999999\\n[Window]\\nZoom=-2147483649\\nLeft=nan\\nWidth=1e308\\nHeight=\\nFit=yes\\n[Sound]\\nVolume=-5\\nMuted=2\\n[Keys]\\nPlayer1Left=%s\\n' \"\$(printf '%0300d' 0)\" >\"\$home$settings\""
    "settings-unreadable|echo '[General]' >\"\$home$settings\"; chmod 000 \"\$home$settings\""
    "settings-a-folder|mkdir \"\$home$settings\""
    "settings-dangling-link|ln -s \"\$home/nowhere\" \"\$home$settings\""
    "settings-link-loop|ln -s \"\$home$settings\" \"\$home$settings\""
    "config-folder-a-file|rm -r \"\$home/.config\"; echo file >\"\$home/.config\""
    "data-folder-a-file|rm -r \"\$home/.local/share/zorblet\"; echo file >\"\$home/.local/share/zorblet\""
    "hall-of-fame-garbage|garbage \"\$home/zorblet.hsc\""
    "hall-of-fame-short|garbage \"\$home/zorblet.hsc\" 7"
    "hall-of-fame-folder|mkdir \"\$home/zorblet.hsc\""
    "hall-of-fame-fifo|mkfifo \"\$home/zorblet.hsc\""
    "hall-of-fame-link-loop|ln -s zorblet.hsc \"\$home/zorblet.hsc\""
    "hall-of-fame-lock-folder|mkdir \"\$home/zorblet.hsc.lock\""
    "kept-game-garbage|garbage \"\$home$kept\""
    "kept-game-fifo|mkfifo \"\$home$kept\""
    "kept-game-folder|mkdir \"\$home$kept\""
    "kept-game-lock-folder|mkdir \"\$home$kept.lock\""
    "kept-game-spares-odd|for n in 0 x 99999999999 -1 2; do garbage \"\$home/.local/share/zorblet/kept-\$n.zsg\" 50; done"
    "home-missing|case_env=(HOME=/nonexistent/home LANG=C.UTF-8)"
    "home-read-only|chmod 555 \"\$home\""
    "working-folder-unreadable|chmod 311 \"\$home\""
    "locale-unknown|case_env+=(LANG=xx_YY.NOPE LC_ALL=de_DE.ISO-8859-1 LANGUAGE=zz)"
    "environment-odd|case_env+=(XDG_CONFIG_HOME=relative/config XDG_DATA_HOME= QT_SCALE_FACTOR=abc QT_QPA_PLATFORMTHEME=none)"
)

# What every case keeps of the script's environment: the display, and the sanitizers' options
# when the program is built with them.
kept_env=(DISPLAY="$DISPLAY")
mapfile -t -O 1 kept_env < <(sanitizer_options)

passed=0
for entry in "${cases[@]}"; do
    name="${entry%%|*}"
    new_home "$name"
    eval "${entry#*|}"
    [ ${#runner[@]} -eq 0 ] || chown -R nobody:nogroup "$home" 2>/dev/null || true
    log="game-$name.log"
    (cd "$home" 2>/dev/null || cd "$work"; exec env -i "${kept_env[@]}" "${case_env[@]}" "${runner[@]}" "$binary") \
        >"$work/$log" 2>&1 &
    game=$!
    wait_for_menu || fail "$name: no menu came up"
    sleep 1
    kill -0 "$game" 2>/dev/null || fail "$name: the program ended by itself"
    shot "hostile-$name.png"
    stop_game
    if grep -q -E "terminate called|Aborted|Segmentation|uncaught" "$work/$log"; then
        fail "$name: the program aborted"
    fi
    passed=$((passed + 1))
    rm -f "$work"/game-*.log
done
echo "the menu came up and the program ended normally in all $passed cases"
