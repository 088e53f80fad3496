#!/usr/bin/env bash
# Unpacks a Debian package of the game into a fresh folder and starts its program there under
# its own X server: the main window must appear, and the program must close normally on
# SIGTERM, writing its hall of fame.
#   try_package.sh <zorblet.deb>
set -euo pipefail
# shellcheck source=../tests/e2e/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/xvfb.sh"
deb="$(realpath "$1")"
work="$(mktemp -d)"
xvfb=""
game=""
cleanup() {
    [ -n "$game" ] && end_process "$game"
    [ -n "$xvfb" ] && end_process "$xvfb"
    rm -rf "$work"
}
trap cleanup EXIT

dpkg-deb --info "$deb" | grep -E "^ (Package|Version|Depends):"
dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/zorblet usr/share/applications/org.example.zorblet.desktop \
    usr/share/metainfo/org.example.zorblet.metainfo.xml usr/share/icons/hicolor/48x48/apps/zorblet.png; do
    [ -e "$work/root/$file" ] || { echo "the package lacks $file"; exit 1; }
done

start_xvfb 230 330 "$work/xvfb.log" || { echo "no X server could be started"; exit 1; }
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$work/play"
cd "$work/play"
"$work/root/usr/bin/zorblet" >"$work/game.log" 2>&1 &
game=$!
shown=0
for _ in $(seq 200); do
    if xdotool search --onlyvisible --name '^ЗОРБЛЕТ$' >/dev/null 2>&1; then
        shown=1
        break
    fi
    sleep 0.1
done
[ "$shown" -eq 1 ] || { echo "the packaged program showed no window"; cat "$work/game.log"; exit 1; }
kill -TERM "$game"
status=0
wait "$game" || status=$?
game=""
[ "$status" -eq 0 ] || { echo "the packaged program ended with status $status"; exit 1; }
[ -f "$work/play/zorblet.hsc" ] || { echo "no hall of fame written at exit"; exit 1; }
echo "dev: the package installs and its program starts and closes normally"
