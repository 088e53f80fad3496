#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program's command line with no display at all: --help and --version answer on the
# standard output and end with status 0; without a display the program says so in one line,
# naming the display and platform it tried (those of -display and -platform over DISPLAY and
# QT_QPA_PLATFORM), and ends with status 1; on a Wayland desktop without Qt's Wayland
# plugin it names the package that brings it, in the language of the settings; an option it does
# not know ends it with status 2.
#   command_line_e2e.sh <zorblet binary> <Qt's plugin folder>
set -uo pipefail
binary="$1"
qt_plugins="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

# run <name> <expected status> <env...> -- <arguments...>: runs the program with no display
# variables but those given, its output in $work/<name>.out and .err.
run() {
    local name="$1" expected="$2"
    shift 2
    local environment=()
    while [ "$1" != "--" ]; do
        environment+=("$1")
        shift
    done
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work/config" \
        XDG_DATA_HOME="$work/data" "${environment[@]}" \
        timeout 20 "$binary" "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null
    local status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "FAIL $name: status $status, expected $expected"
        sed 's/^/  stderr: /' "$work/$name.err"
        failed=1
    fi
}

# expect <name> <stream out|err> <what the stream must be, as an extended regular expression
# over the whole of it, lines joined by |; empty: the stream must be empty>
expect() {
    local name="$1" stream="$2" pattern="$3"
    if [ -z "$pattern" ]; then
        if [ -s "$work/$name.$stream" ]; then
            echo "FAIL $name: std$stream is not empty:"
            sed 's/^/  /' "$work/$name.$stream"
            failed=1
        fi
        return
    fi
    if ! tr '\n' '|' <"$work/$name.$stream" | grep -Eqx -- "$pattern"; then
        echo "FAIL $name: std$stream is not /$pattern/:"
        sed 's/^/  /' "$work/$name.$stream"
        failed=1
    fi
}

run version 0 -- --version
expect version out 'zorblet [0-9]+\.[0-9]+(\.[0-9]+)?\|'
expect version err ''
run short-version 0 -- -v
expect short-version out 'zorblet [0-9]+\.[0-9]+(\.[0-9]+)?\|'

run help 0 -- --help
expect help out 'Usage: zorblet \[options\]\|.*--help.*--version.*'
expect help err ''

run no-display 1 --
expect no-display err 'zorblet: [^|]*display[^|]*DISPLAY[^|]*\|'
expect no-display out ''

run missing-display 1 DISPLAY=:4711 --
expect missing-display err 'zorblet: [^|]*display[^|]*DISPLAY=:4711[^|]*\|'

# A copy of the program whose qt.conf gives it a plugin folder of its own, with the X11 platform
# plugin and, when asked, Wayland's: the one way to have Qt find no Wayland plugin where it is
# installed, as Qt always looks in its own folder too.
plugin_copy() {
    local folder="$work/$1"
    shift
    mkdir -p "$folder/plugins/platforms"
    cp "$binary" "$folder/zorblet"
    printf '[Paths]\nPlugins=%s/plugins\n' "$folder" >"$folder/qt.conf"
    local plugin
    for plugin in "$@"; do
        cp "$qt_plugins/platforms/$plugin" "$folder/plugins/platforms/" \
            || { echo "FAIL no $plugin in $qt_plugins/platforms"; failed=1; }
    done
}
plugin_copy without-wayland libqxcb.so
plugin_copy with-wayland libqxcb.so libqwayland-generic.so
# A Wayland socket that answers, though the program never gets as far as connecting to it.
mkdir -m 700 "$work/runtime"
python3 -c 'import socket, sys, time
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(); time.sleep(60)' \
    "$work/runtime/wayland-test" &
socket_server=$!
trap 'kill "$socket_server" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do
    [ -S "$work/runtime/wayland-test" ] && break
    sleep 0.1
done
wayland=(XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=wayland-test)

english_no_plugin="zorblet: the Wayland display \(WAYLAND_DISPLAY=wayland-test\) needs Qt's"
english_no_plugin+=" Wayland plugin[^|]*qt6-wayland\|"
binary="$work/without-wayland/zorblet" run no-wayland-plugin 1 "${wayland[@]}" --
expect no-wayland-plugin err \
    'zorblet: [^|]*Wayland[^|]*WAYLAND_DISPLAY=wayland-test[^|]*qt6-wayland\|'
mkdir -p "$work/config/TAVIR"
printf '[General]\nLanguage=2\n' >"$work/config/TAVIR/ZORBLET.conf"
binary="$work/without-wayland/zorblet" run no-wayland-plugin-english 1 "${wayland[@]}" --
expect no-wayland-plugin-english err "$english_no_plugin"
rm -r "$work/config/TAVIR"
# With the plugin there and no compositor behind the name, the display is what is missing.
binary="$work/with-wayland/zorblet" run wayland-plugin 1 XDG_RUNTIME_DIR="$work/runtime" \
    WAYLAND_DISPLAY=wayland-none --
expect wayland-plugin err 'zorblet: [^|]*display[^|]*WAYLAND_DISPLAY=wayland-none\)\|'

# The display and the platform named are those Qt tried: the command line's (-display,
# -platform, with one dash or two, the last one given) over the environment's (DISPLAY,
# QT_QPA_PLATFORM).
#   tried <name> <what the parentheses must hold> <env...> -- <arguments...>
tried() {
    local name="$1" named="$2"
    shift 2
    run "$name" 1 "$@"
    expect "$name" err "zorblet: [^|]*display[^|]*\\($named\\)\\|"
}
none=(XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=wayland-none)
tried display-option '-display :999' DISPLAY=:4711 -- -display :999
tried display-option-dashes '-display :998' DISPLAY=:4711 -- --display :998
tried display-option-last '-display :997' DISPLAY=:4711 -- -display :996 -display :997
tried platform-option '-platform xcb, DISPLAY=:4711' DISPLAY=:4711 QT_QPA_PLATFORM=wayland \
    "${none[@]}" -- -platform xcb
tried platform-option-display '-platform xcb, -display :996' DISPLAY=:4711 "${none[@]}" -- \
    --platform xcb -display :996
tried wayland-option '-platform wayland, WAYLAND_DISPLAY=wayland-none' DISPLAY=:4711 \
    "${none[@]}" -- -platform wayland
tried platform-variable 'QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY=wayland-none' DISPLAY=:4711 \
    QT_QPA_PLATFORM=wayland "${none[@]}" --
tried unknown-platform '-platform nosuch' DISPLAY=:4711 -- -platform nosuch
# Wayland asked for on the command line without its plugin: the package is named, in the
# language of the settings, though an X display is set; X11 asked for is not told to install
# Wayland's plugin.
binary="$work/without-wayland/zorblet" run wayland-option-no-plugin 1 DISPLAY=:4711 \
    "${wayland[@]}" -- -platform wayland
expect wayland-option-no-plugin err \
    'zorblet: [^|]*WAYLAND_DISPLAY=wayland-test\) нужен модуль Wayland[^|]*qt6-wayland\|'
mkdir -p "$work/config/TAVIR"
printf '[General]\nLanguage=2\n' >"$work/config/TAVIR/ZORBLET.conf"
binary="$work/without-wayland/zorblet" run wayland-option-no-plugin-english 1 DISPLAY=:4711 \
    "${wayland[@]}" -- -platform wayland
expect wayland-option-no-plugin-english err "$english_no_plugin"
rm -r "$work/config/TAVIR"
binary="$work/without-wayland/zorblet" tried x11-option-no-wayland-plugin '-platform xcb' \
    "${wayland[@]}" -- -platform xcb

run unknown-option 2 -- --no-such-option
expect unknown-option err "zorblet: [^|]*no-such-option[^|]*\|Try 'zorblet --help'\.\|"
expect unknown-option out ''

run stray-argument 2 -- something
expect stray-argument err "zorblet: [^|]*something[^|]*\|Try 'zorblet --help'\.\|"

# Qt's own options are Qt's: with one of them the program still answers --version.
run qt-option 0 -- -platform offscreen --version
expect qt-option out 'zorblet [0-9]+\.[0-9]+(\.[0-9]+)?\|'

[ "$failed" -eq 0 ] || exit 1
echo "command line: every case passed"
