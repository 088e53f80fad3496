#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The peak resident memory of the program 3 s after its start, under Wayland (a headless sway of
# its own, run as an unprivileged user) beside X (an Xvfb of its own), and beside the empty Qt
# window (bench/empty_window.cpp) under both: under Wayland once with Qt's defaults, whose EGL
# buffers load Mesa and LLVM, and once with the shared-memory buffers the program chooses for
# itself (QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none). Medians of the runs, in MB.
#   measure_wayland.sh <build folder> [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=../tests/e2e/xvfb.sh
source "$root/tests/e2e/xvfb.sh"
# shellcheck source=../tests/e2e/sway.sh
source "$root/tests/e2e/sway.sh"

build="$(realpath "$1")"
runs="${2:-3}"
program="$build/src/app/zorblet"
empty="$build/bench/empty_window"
for binary in "$program" "$empty"; do
    [ -x "$binary" ] || { echo "measure_wayland: $binary was not built" >&2; exit 1; }
done

work="$(mktemp -d)"
chmod 755 "$work"
xvfb=""
compositor=""
game=""
cleanup() {
    [ -n "$game" ] && end_process "$game"
    [ -n "$compositor" ] && end_process "$compositor"
    [ -n "$xvfb" ] && end_process "$xvfb"
    rm -rf "$work"
}
trap cleanup EXIT

start_sway "$work/wayland" >"$work/sway-start.txt" \
    || { echo "measure_wayland: sway did not start:" >&2; cat "$work/sway-start.txt" >&2; exit 1; }
start_xvfb 421 520 "$work/xvfb.log" || { echo "measure_wayland: no X server" >&2; exit 1; }
mkdir -p "$work/x"
chown nobody:nogroup "$work/x"

# The peak resident memory in kB of one run 3 s after its start: peak <wayland|x> <program>
# [environment...]. Each run starts with no settings, in the user's home.
peak() {
    local where="$1" binary="$2"
    shift 2
    rm -rf "$home/.config" "$home/.local" "$home/zorblet.hsc"
    local prefix=("${as_user[@]}" QT_QPA_PLATFORM=wayland)
    [ "$where" = x ] && prefix=(setpriv --reuid=nobody --regid=nogroup --clear-groups env -i
        PATH=/usr/bin:/bin HOME="$work/x" XDG_RUNTIME_DIR="$run" XDG_CONFIG_HOME="$work/x/config"
        XDG_DATA_HOME="$work/x/data" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb)
    (cd "$home" && exec "${prefix[@]}" "$@" "$binary" >>"$work/runs.log" 2>&1) &
    game=$!
    sleep 3
    awk '/^VmHWM/ { print $2 }' "/proc/$game/status"
    end_process "$game"
    game=""
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# measure <label> <where> <program> [environment...]: the median of the runs, in MB.
measure() {
    local label="$1" where="$2" binary="$3" run
    shift 3
    for run in $(seq "$runs"); do
        peak "$where" "$binary" "$@"
    done | median | awk '{ printf "%.1f\n", $1 / 1024 }'
}

game_wayland="$(measure game wayland "$program")"
game_x="$(measure game x "$program")"
empty_default="$(measure empty wayland "$empty")"
empty_shm="$(measure empty wayland "$empty" QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none)"
empty_x="$(measure empty x "$empty")"

echo "== peak resident memory 3 s after the start, median of $runs runs, MB"
printf '%-48s %10s %10s\n' "" Wayland X11
printf '%-48s %10s %10s\n' "the game (shared-memory buffers under Wayland)" "$game_wayland" "$game_x"
printf '%-48s %10s %10s\n' "empty Qt window, Qt's defaults" "$empty_default" "$empty_x"
printf '%-48s %10s %10s\n' "empty Qt window, shared-memory buffers" "$empty_shm" "-"
awk -v g="$game_wayland" -v d="$empty_default" -v s="$empty_shm" -v x="$game_x" 'BEGIN {
    printf "the game under Wayland: %.2f x the empty window with shm, %.2f x with Qt'"'"'s defaults, %.2f x the game under X\n", g / s, g / d, g / x
    printf "shared-memory buffers save %.1f MB in the empty window\n", d - s }'
