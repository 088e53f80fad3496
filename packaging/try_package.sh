#!/usr/bin/env bash
# Unpacks a Debian package of the game into a fresh folder and starts its program there under
# its own X server: the main window must appear, and the program must close normally on
# SIGTERM, writing its hall of fame.
#   try_package.sh <zorblet.deb>
set -euo pipefail
deb="$(realpath "$1")"
work="$(mktemp -d)"
xvfb=""
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

dpkg-deb --info "$deb" | grep -E "^ (Package|Version|Depends):"
dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/zorblet usr/share/applications/org.example.zorblet.desktop \
    usr/share/metainfo/org.example.zorblet.metainfo.xml usr/share/icons/hicolor/48x48/apps/zorblet.png; do
    [ -e "$work/root/$file" ] || { echo "the package lacks $file"; exit 1; }
done

display=""
for n in $(seq 230 330); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=":$n"
        break
    fi
done
[ -n "$display" ] || { echo "no free display"; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display" XDG_CONFIG_HOME="$work/config"
mkdir -p "$work/play"
cd "$work/play"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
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
