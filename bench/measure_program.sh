#!/usr/bin/env bash
# Installs the built program into a folder of its own and measures it there, on an X server of
# its own: start-up, memory, idle and loaded CPU, key latency, beside an empty Qt window and one
# that moves a square on each key (bench/program_probe.cpp).
#   measure_program.sh <build folder> [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=../tests/e2e/xvfb.sh
source "$root/tests/e2e/xvfb.sh"

build="$1"
runs="${2:-3}"
probe="$build/bench/program_probe"
[ -x "$probe" ] || { echo "measure_program: $probe was not built (X11 and XTest needed)" >&2; exit 1; }
# The yardsticks, built beside the probe with the same Qt and build type.
empty="$build/bench/empty_window"
square="$build/bench/square_window"
for yardstick in "$empty" "$square"; do
    [ -x "$yardstick" ] || { echo "measure_program: $yardstick was not built" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && end_process "$xvfb"
    rm -rf "$work"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
binary="$work/prefix/games/zorblet"
[ -x "$binary" ] || { echo "measure_program: no installed program at $binary" >&2; exit 1; }

start_xvfb 221 320 "$work/xvfb.log" || { echo "measure_program: no X server could be started" >&2; exit 1; }
echo "== the installed program and the yardsticks on $DISPLAY, $runs runs"
"$probe" "$binary" "$empty" "$square" "$runs"
