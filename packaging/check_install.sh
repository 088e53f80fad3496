#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a fresh folder and checks that every file lands where desktops and
# software centres look for it.
#   check_install.sh <build folder>
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
module_folder="$(sed -n 's/^ZORBLET_INSTALL_MODULEDIR:[A-Z]*=//p' "$build/CMakeCache.txt")"
missing=0
for file in games/zorblet \
    "$module_folder/libzorblet_sound.so" \
    share/man/man6/zorblet.6.gz share/doc/zorblet/copyright share/doc/zorblet/changelog.gz \
    share/applications/org.example.zorblet.desktop \
    share/metainfo/org.example.zorblet.metainfo.xml \
    share/icons/hicolor/scalable/apps/zorblet.svg \
    share/icons/hicolor/16x16/apps/zorblet.png \
    share/icons/hicolor/48x48/apps/zorblet.png \
    share/icons/hicolor/256x256/apps/zorblet.png; do
    if [ ! -s "$prefix/$file" ]; then
        echo "missing after install: $file"
        missing=1
    fi
done
# The desktop entry and the AppStream file are those the build translated.
for file in applications/org.example.zorblet.desktop metainfo/org.example.zorblet.metainfo.xml; do
    if ! cmp -s "$prefix/share/$file" "$build/packaging/${file#*/}"; then
        echo "share/$file is not the translated file of the build"
        missing=1
    fi
done
[ -x "$prefix/games/zorblet" ] || { echo "the program is not executable"; missing=1; }
[ "$missing" -eq 0 ] || exit 1
echo "1 passed, 0 failed"
