#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Unpacks a Debian package of the game into a fresh folder and starts its program under its own
# X server as a desktop does: the command of the package's desktop entry, found on the PATH, in
# a lived-in home as its working folder. The menu must come up and stay, and the program must
# close normally on SIGTERM, writing its hall of fame in the home and its settings, with
# nothing of the home's own touched. Then the program is heard: it finds its sound module in
# the package's folder of it, and plays it.
#   try_package.sh <zorblet.deb>
set -euo pipefail
# shellcheck source=../tests/e2e/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/xvfb.sh"
e2e="$(realpath "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e")"
deb="$(realpath "$1")"
work="$(mktemp -d)"
binary="$work/root/usr/games/zorblet"
shots="$(dirname "$deb")/e2e-screens"
mkdir -p "$shots"
xvfb=""
game=""
trap cleanup EXIT

dpkg-deb --info "$deb" | grep -E "^ (Package|Version|Depends|Recommends):"
# Read whole before it is searched: grep -q stopping at its match would leave dpkg-deb writing
# into a closed pipe, and pipefail would take that for a failure.
depends="$(dpkg-deb -f "$deb" Depends)"
[[ "$depends" == *libqt6multimedia6* ]] \
    || fail "the package does not depend on Qt's multimedia library, which plays the sound"
[[ "$depends" == *libsdl2-2.0-0* ]] || fail "the package does not need SDL2"
[[ "$depends" == *qt6-wayland* ]] \
    || fail "the package does not bring Qt's Wayland plugin, which a Wayland desktop needs"
dpkg-deb -x "$deb" "$work/root"
# The sound module in a folder of the game's in the architecture's library folder, where the
# dynamic linker does not look.
module="$(cd "$work/root" && ls usr/lib/*/zorblet/libzorblet_sound.so 2>/dev/null)" \
    || fail "the package lacks the sound module in usr/lib/<architecture>/zorblet"
for file in usr/games/zorblet "$module" usr/share/applications/org.example.zorblet.desktop \
    usr/share/metainfo/org.example.zorblet.metainfo.xml usr/share/icons/hicolor/48x48/apps/zorblet.png; do
    [ -e "$work/root/$file" ] || fail "the package lacks $file"
done
"$(dirname "${BASH_SOURCE[0]}")/../tests/sdl_not_linked.sh" "$binary" \
    || fail "the packaged program links SDL2, which it should open only when a pad comes"

start_xvfb 230 330 "$work/xvfb.log" || fail "no X server could be started"
enter_home "$work/home"
read_desktop_command "$work/root/usr/share/applications/org.example.zorblet.desktop"
export PATH="$work/root/usr/games:$PATH"
found="$(command -v "${desktop_command[0]}")" || fail "${desktop_command[0]} is not on the PATH"
[ "$found" = "$binary" ] || fail "the desktop entry starts $found, not the packaged program"
start_game game.log "${desktop_command[@]}"
menu_stays package
stop_game
[ -f "$home/zorblet.hsc" ] || fail "no hall of fame written in the home at exit"
[ -f "$home/.config/TAVIR/ZORBLET.conf" ] || fail "no settings written in the home at exit"
echo "dev: the package installs and its program starts from its desktop entry and closes normally"
end_process "$xvfb"
xvfb=""
"$e2e/sound_heard_e2e.sh" "$binary" "$work/shots" >"$work/sound.log" 2>&1 \
    || { cat "$work/sound.log" >&2; fail "the packaged program made no sound"; }
grep "^RMS" "$work/sound.log"
echo "dev: the packaged program finds its sound module and is heard"
