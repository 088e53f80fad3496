#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program's command line with no display at all: --help and --version answer on the
# standard output and end with status 0; without a display the program says so in one line,
# naming the display it tried, and ends with status 1; an option it does not know ends it with
# status 2.
#   command_line_e2e.sh <zorblet binary>
set -uo pipefail
binary="$1"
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
