#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program as `./dev run` starts it: the built program, exec'd in the folder `./dev run` was
# called from, which is the root of a checkout; its settings and data in a lived-in home. The
# menu comes up and stays, SIGTERM ends the program with status 0, the hall of fame lands in
# that folder and the settings in the home, and nothing of the checkout's own is touched.
#   repository_root_e2e.sh <zorblet program> <folder for screenshots> <repository root>
#
# The working folder is a copy of the repository root's shape, not the root itself: the
# program writes its hall of fame (and its lock) where it is started, and a test must never
# leave a file in a developer's checkout, nor race with one who plays there meanwhile. What the
# program reads of its working folder is the folder's entries, so the copy has every top-level
# entry of the root: its files and the project's dot-folders copied (.ci, .reuse,
# .clang-format, a worktree's .git file), a clone's .git folder as a folder with its HEAD and
# config, every other folder (src, build, ...) and a cache empty, and what a developer's tools
# add (clangd's .cache, a link to the build's compile_commands.json).
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

# Before begin_script, which enters the home.
root="$(realpath "$3")"
begin_script "$1" "$2" 1881 1920

checkout="$work/checkout"
mkdir "$checkout"
for entry in "$root"/* "$root"/.[!.]* "$root"/..?*; do
    [ -e "$entry" ] || [ -L "$entry" ] || continue
    name="$(basename "$entry")"
    if [ "$name" = .git ] && [ -d "$entry" ]; then
        mkdir "$checkout/.git"
        cp "$entry/HEAD" "$entry/config" "$checkout/.git/"
    elif [ -d "$entry" ] && { [[ "$name" != .* ]] || [ "$name" = .cache ]; }; then
        mkdir "$checkout/$name"
    else
        cp -a "$entry" "$checkout/$name"
    fi
done
mkdir -p "$checkout/build" "$checkout/.cache/clangd/index"
[ -e "$checkout/compile_commands.json" ] || ln -s build/compile_commands.json "$checkout/compile_commands.json"
if [ ! -f "$checkout/CMakeLists.txt" ] || [ ! -x "$checkout/dev" ]; then
    fail "$root is not the repository root"
fi
note_entries "$checkout"

cd "$checkout"
start_game game.log
menu_stays repository-root
stop_game
[ -f "$checkout/zorblet.hsc" ] || fail "no hall of fame written at exit in the working folder"
[ -e "$home/zorblet.hsc" ] && fail "the hall of fame went to the home, not the working folder"
[ -f "$XDG_CONFIG_HOME/TAVIR/ZORBLET.conf" ] || fail "no settings written in the home at exit"
echo "1 passed, 0 failed"
