#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program must not name SDL among the libraries the loader maps at its start: SDL is
# opened by hand when a pad comes, so that a player without one never loads it.
#   sdl_not_linked.sh <program>
set -euo pipefail
program="$1"
needed="$(readelf -d "$program" | grep '(NEEDED)')" || { echo "no NEEDED entries in $program" >&2; exit 1; }
if grep -i 'libSDL' <<<"$needed"; then
    echo "sdl_not_linked: $program links SDL" >&2
    exit 1
fi
