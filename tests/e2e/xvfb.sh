# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that drive the real program: an X server of their own, the program's
# windows on it, and ending the processes they started. A script starts with begin_script,
# which sets what the other helpers use: work (its temporary folder, where the logs go), binary
# (the program), shots (the folder for screenshots), game (the pid of the running program, ""
# when none runs) and xvfb.

# Ends a process we started: politely first, then for good if it does not go.
end_process() {
    local pid="$1"
    kill -TERM "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# Starts Xvfb on a display nobody uses, between the two numbers given; when another server
# takes the number first, ours gives up and the next number is tried. Sets xvfb to its pid and
# exports DISPLAY; returns 1 when no server could be started. The screen is 1024 × 768 unless
# xvfb_screen says otherwise (such as 3840x2160x24).
start_xvfb() {
    local first="$1" last="$2" log="$3" n
    xvfb=""
    for n in $(seq "$first" "$last"); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        # -noreset: by default the server starts afresh whenever its last client leaves, so a
        # program that connects just after a check of ours (xdpyinfo, setxkbmap) may find it
        # in the middle of that and no display at all, and a keyboard layout set by a script
        # would be gone before the program comes.
        Xvfb ":$n" -noreset -screen 0 "${xvfb_screen:-1024x768x24}" -nolisten tcp >"$log" 2>&1 &
        xvfb=$!
        for _ in $(seq 50); do
            kill -0 "$xvfb" 2>/dev/null || break
            DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break
            sleep 0.1
        done
        # Ours only when it holds the display's lock: a server started for the same number
        # at the same moment by another script answers too, while ours gives up.
        if kill -0 "$xvfb" 2>/dev/null && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 &&
            [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb" ]; then
            export DISPLAY=":$n"
            return 0
        fi
        end_process "$xvfb"
        xvfb=""
    done
    return 1
}

# The sanitizers' options, one assignment a line, for a program started with a cleared
# environment (env -i): a program built with them keeps their suppressions.
sanitizer_options() {
    local variable
    for variable in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
        [ -z "${!variable:-}" ] || echo "$variable=${!variable}"
    done
}

# A folder filled as a player's home looks after years of use, which is where a desktop starts
# the game: Debian's stock shell files, other programs' settings, caches and data, a git
# repository and ssh keys, names shaped like the game's own temporary and lock files that are
# not its own, short and long dot-names, names with blanks and newlines or bytes that are not
# UTF-8, links to nothing, a link to itself, a FIFO and a socket. A program that reads the
# folder (the sweep of a killed writer's files, the file dialog) meets all of them.
#   fill_like_a_home <folder>
fill_like_a_home() {
    local folder="$1" name
    mkdir -p "$folder"
    for name in .bashrc .profile .bash_logout; do
        if [ -f "/etc/skel/$name" ]; then
            cp "/etc/skel/$name" "$folder/$name"
        else
            printf '# ~/%s: the shell reads this at its start.\nexport EDITOR=vi\n' "$name" \
                >"$folder/$name"
        fi
    done
    mkdir -p "$folder/.config/gtk-3.0" "$folder/.config/TAVIR" "$folder/.cache/thumbnails/normal" \
        "$folder/.local/share/othergame" "$folder/.local/share/Trash/files" "$folder/.local/bin" \
        "$folder/.git/refs/heads" "$folder/.git/objects" "$folder/.ssh"
    printf '[Settings]\ngtk-theme-name=Adwaita\n' >"$folder/.config/gtk-3.0/settings.ini"
    cat >"$folder/.config/user-dirs.dirs" <<'DIRS'
XDG_DESKTOP_DIR="$HOME/Desktop"
DIRS
    # Another program of the same organisation keeps its settings beside the game's.
    printf '[General]\nLanguage=1\n' >"$folder/.config/TAVIR/OTHER.conf"
    printf 'not a picture\n' >"$folder/.cache/thumbnails/normal/0123456789abcdef.png"
    : >"$folder/.cache/motd.legal-displayed"
    printf 'somebody 100\n' >"$folder/.local/share/othergame/scores"
    printf 'kept by the desktop\n' >"$folder/.local/share/Trash/files/old.zsg"
    printf 'ref: refs/heads/main\n' >"$folder/.git/HEAD"
    printf '[core]\n\tbare = false\n' >"$folder/.git/config"
    printf '0123456789012345678901234567890123456789\n' >"$folder/.git/refs/heads/main"
    chmod 700 "$folder/.ssh"
    printf 'not a real key\n' >"$folder/.ssh/id_ed25519"
    chmod 600 "$folder/.ssh/id_ed25519"
    printf 'example.org ssh-ed25519 AAAA\n' >"$folder/.ssh/known_hosts"
    # Shaped like the game's own files: its hall of fame's new and lock files, a kept game's
    # new file and spares, but none of them is one it made (the numbers are wrong or missing,
    # or the name is another target's).
    local names=(
        .zorblet.hsc.tmp- .zorblet.hsc.tmp-x-y-z .zorblet.hsc.tmp-1--2 .zorblet.hsc.tmp-1-2
        .zorblet.hsc.tmp-99999999999999999999-0-0 .zorblet.hsc.lock .zorblet.hsc .zorblet.hs
        .kept.zsg.tmp-1-2 .hsc.tmp-1 .tmp- kept-0.zsg kept-x.zsg kept-.zsg .zsg zorblet.hsc.bak
        .a .z ..x "$(printf 'n%.0s' $(seq 255))" ".$(printf 'd%.0s' $(seq 254))"
        "with blanks and"$'\n'"newline" " " "trailing blank " $'\xff\xfe' $'.\xd0' $'\xff\xfe not UTF-8 \xc3'
    )
    for name in "${names[@]}"; do
        printf 'not the game'"'"'s\n' >"$folder/$name"
    done
    # Not regular files, some of them named as the game's new files are.
    mkdir "$folder/.zorblet.hsc.tmp-1-2-3"
    ln -s nowhere "$folder/.dangling"
    ln -s nowhere "$folder/.zorblet.hsc.tmp-2-0-0"
    ln -s .loop "$folder/.loop"
    mkfifo "$folder/.fifo" "$folder/.kept.zsg.tmp-3-0-0"
    # A socket, as a program left it behind; skipped where no tool makes one.
    if command -v python3 >/dev/null; then
        python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' \
            "$folder/.s" 2>/dev/null || true
    fi
}

# What an entry of a folder is: its kind and mode, and its bytes or where it points.
entry_state() {
    local kind
    kind="$(stat -c '%F %a' -- "$1" 2>/dev/null)" || {
        echo "gone"
        return 0
    }
    case "$kind" in
        regular*) echo "$kind $(sha1sum <"$1")" ;;
        "symbolic link"*) echo "$kind -> $(readlink -- "$1")" ;;
        *) echo "$kind" ;;
    esac
}

# Notes every entry below the given folder as it is now, in the work folder, for
# entries_untouched: they are not the game's, which must leave them as they are.
#   note_entries <folder>
note_entries() {
    # Bytes, not characters: a name's last byte that starts a UTF-8 letter must not take in
    # the NUL after it.
    local LC_ALL=C path
    while IFS= read -r -d '' path; do
        printf '%s\0%s\0' "$path" "$(entry_state "$path")"
    done < <(find "$1" -mindepth 1 -print0) >>"$work/noted-entries"
}

# Whether every entry noted by note_entries is still there as it was: the game adds its own
# files among them, but must never remove or change one that is not its own. Tells each one
# that changed.
entries_untouched() {
    [ -f "$work/noted-entries" ] || return 0
    local LC_ALL=C path was now untouched=0
    while IFS= read -r -d '' path && IFS= read -r -d '' was; do
        now="$(entry_state "$path")"
        if [ "$now" != "$was" ]; then
            printf '%q was %s, now %s\n' "$path" "$was" "$now" >&2
            untouched=1
        fi
    done <"$work/noted-entries"
    return "$untouched"
}

# Makes the given folder a home and the program's world: HOME, the working folder, and the
# settings and data folders inside it, as on a desktop. The home is lived-in (fill_like_a_home)
# unless "bare" is given: then it is empty, as a new account's can be. What it holds is noted
# (note_entries). Sets home.
#   enter_home <folder> [bare]
enter_home() {
    home="$1"
    if [ "${2:-}" = bare ]; then
        mkdir -p "$home"
    else
        fill_like_a_home "$home"
    fi
    note_entries "$home"
    export HOME="$home"
    export XDG_CONFIG_HOME="$home/.config"
    export XDG_DATA_HOME="$home/.local/share"
    cd "$home" || exit 1
}

# The start of every script: the program and the folder for screenshots from its two
# arguments, a temporary folder for the logs that holds the lived-in home (home, see
# enter_home) the program starts in, and an X server of its own on a display between the two
# numbers given; cleaned up at exit, when the home must also be as it was (entries_untouched).
#   begin_script <zorblet binary> <folder for screenshots> <first display> <last display>
begin_script() {
    binary="$1"
    shots="$2"
    mkdir -p "$shots"
    work="$(mktemp -d)"
    game=""
    xvfb=""
    wm=""
    trap cleanup EXIT
    enter_home "$work/home"
    # The desktop's language chooses the game's at a first start: every script starts in the C
    # locale, so in Russian, unless it sets a language of its own.
    export LANG=C.UTF-8
    unset LANGUAGE LC_ALL LC_MESSAGES
    start_xvfb "$3" "$4" "$work/xvfb.log" || fail "no X server could be started"
}

# A window manager on the script's X server, for what needs focus and frames as on a desktop;
# ended before the rest at exit (cleanup).
start_window_manager() {
    openbox >"$work/openbox.log" 2>&1 &
    wm=$!
    sleep 1
}

# Ends whatever still runs and removes the temporary folder; a home the game changed fails the
# script even when all else passed. The script's status is the one given, or the one it was
# ending with.
cleanup() {
    local status="${1:-$?}"
    [ -n "${wm:-}" ] && end_process "$wm"
    [ -n "${game:-}" ] && end_process "$game"
    [ -n "${xvfb:-}" ] && end_process "$xvfb"
    if ! entries_untouched; then
        echo "FAILED: the game removed or changed what was not its own" >&2
        status=1
    fi
    cd / && rm -rf "$work"
    exit "$status"
}

# Fails the script with the given reason, showing what the program wrote.
fail() {
    echo "FAILED: $*" >&2
    local log
    for log in "$work"/game*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; cat "$log" >&2; }
    done
    # Whether the script's X server still answers, and what it said: a program that found no
    # display is told apart from a server that went away.
    if [ -n "${xvfb:-}" ]; then
        local state=answers
        DISPLAY="${DISPLAY:-}" xdpyinfo >/dev/null 2>&1 || state="does not answer"
        kill -0 "$xvfb" 2>/dev/null || state="$state, its process is gone"
        echo "--- X server ${DISPLAY:-} (pid $xvfb): $state" >&2
        [ -s "$work/xvfb.log" ] && tail -n 20 "$work/xvfb.log" >&2
    fi
    exit 1
}

# Starts the program, or the command given, with its output going to the given log in the
# work folder; sets game.
#   start_game <log> [command and its arguments]
start_game() {
    local log="$1"
    shift
    [ $# -gt 0 ] || set -- "$binary"
    "$@" >"$work/$log" 2>&1 &
    game=$!
}

# The menu comes up in the main window (500 × 425, the program's Russian title) and stays up
# for a few seconds with the program running: a screenshot of each, <name>-menu.png and
# <name>-stayed.png.
menu_stays() {
    local name="$1"
    wait_for_window "ЗОРБЛЕТ" 500x425 >/dev/null || fail "$name: no main window with the menu"
    sleep 0.5
    shot "$name-menu.png"
    sleep 3
    kill -0 "$game" 2>/dev/null || fail "$name: the program ended by itself at the menu"
    window_of "ЗОРБЛЕТ" 500x425 >/dev/null || fail "$name: the main window went away"
    shot "$name-stayed.png"
}

# Sets desktop_command to the command of a desktop entry's Exec line, split at its blanks as a
# desktop launcher does for a line without quotes, its field codes (%f, %U, ...) left out, as
# there is no file to open.
#   read_desktop_command <file.desktop>
# shellcheck disable=SC2034 # desktop_command is for the scripts that source this
read_desktop_command() {
    local line
    line="$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$1" | head -n 1)"
    [ -n "$line" ] || fail "$1 has no Exec line"
    case "$line" in
        *[\"\'\\]*) fail "$1: an Exec line with quotes is not read here: $line" ;;
    esac
    read -r -a desktop_command <<<"${line//%[fFuUdDnNickvm]/}"
}

# Asks the program to end: it must end within the given seconds (10 by default) and with
# status 0. With a count, that many SIGTERMs go out back to back.
# shellcheck disable=SC2120 # the seconds are optional
stop_game() {
    local seconds="${1:-10}" count="${2:-1}"
    kill -TERM "$game"
    for _ in $(seq 2 "$count"); do
        kill -TERM "$game" 2>/dev/null || true
    done
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game" 2>/dev/null && fail "the game did not end within $seconds s of SIGTERM"
    local status=0
    wait "$game" || status=$?
    game=""
    [ "$status" -eq 0 ] || fail "the game ended with status $status"
    entries_untouched || fail "the game removed or changed what was not its own"
}

# A screenshot of the whole screen into the folder for screenshots (shots).
shot() {
    import -window root "$shots/$1"
}

# Whether the file holds the bytes given.
has_name_bytes() {
    LC_ALL=C grep -q -a -e "$2" "$1"
}

# A visible window with the given title and, when given, client size such as 500x425 (the
# splash window has the same title as the main window).
window_of() {
    local title="$1" size="${2:-}" id
    for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
        if [ -z "$size" ] || xdotool getwindowgeometry "$id" 2>/dev/null | grep -q "Geometry: $size\$"; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# The same, waited for up to 20 s; returns 1 when no such window appears.
wait_for_window() {
    local id
    for _ in $(seq 200); do
        if id="$(window_of "$@")"; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Sets X and Y to the client position of a window, WIDTH and HEIGHT to its client size.
window_position() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
}

# Sets menu_x and menu_y to the top-left corner of the menu panel, centred in the main window
# given, and what window_position sets.
# shellcheck disable=SC2034 # menu_x and menu_y are for the scripts that source this
menu_position() {
    window_position "$1"
    menu_x=$((X + (WIDTH - 385) / 2))
    menu_y=$((Y + (HEIGHT - 401) / 2))
}

# Clicks the menu's title in the main window given, which gives the window the keyboard.
click_menu_title() {
    menu_position "$1"
    xdotool mousemove $((menu_x + 190)) $((menu_y + 80)) click 1
    sleep 0.3
}

# Clicks One Player, at (15, 136) in the menu of the main window given, and gives the game
# half a second to come up.
click_one_player() {
    menu_position "$1"
    xdotool mousemove $((menu_x + 15 + 110)) $((menu_y + 136 + 18)) click 1
    sleep 0.5
}

# The glass of a screenshot whose top-left corner is at the given screen position, one line a
# row and one character a cell: '#' where a block lies, '.' where the glass is empty. The
# middle of a cell is dark on an empty glass, grid lines included, and bright on any block;
# sampling every 18th pixel from the middle of the first cell gives just those.
glass_cells() {
    local file="$1" x="$2" y="$3"
    convert "$file" -crop "162x396+$((x + 9))+$((y + 9))" +repage \
        -define sample:offset=0 -sample '9x22!' txt:- | awk -F'[,: ()]+' '
        NR == 1 { depth = $4 + 0; if (depth <= 0) depth = 255; next }
        {
            bright = $3; if ($4 > bright) bright = $4; if ($5 > bright) bright = $5
            cell[$2, $1] = bright * 255 / depth >= 140 ? "#" : "."
        }
        END {
            for (row = 0; row < 22; row++) {
                line = ""
                for (column = 0; column < 9; column++)
                    line = line cell[row, column]
                print line
            }
        }'
}

# "<leftmost> <rightmost> <blocks>" of what lies in a glass, "none" when it is empty.
glass_extent() {
    awk '{ for (c = 1; c <= length($0); c++) if (substr($0, c, 1) == "#") {
               blocks++; if (left == "" || c - 1 < left) left = c - 1; if (c - 1 > right) right = c - 1 } }
         END { if (blocks) print left, right, blocks; else print "none" }'
}

# Sets left_x and right_x to the screen position of the two glasses of a game for two in the
# main window given (player 2's on the left), glass_y to their top, and what window_position
# sets; the mouse goes out of the way, between the panels.
# shellcheck disable=SC2034 # the positions are for the scripts that source this
two_glasses() {
    window_position "$1"
    xdotool mousemove $((X + 305)) $((Y + 212))
    left_x=$((X + 14))
    right_x=$((X + 305 + 14))
    glass_y=$((Y + 14))
}
