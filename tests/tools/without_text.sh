#!/bin/sh
# SPDX-FileCopyrightText: 2027 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the table's build on a catalogue with one text left out, as a translator's file that
# lacks it would be:
#   without_text.sh PO_TABLE ENGLISH.po CATALOGUE.po NUMBER FOLDER
# The catalogue goes to FOLDER under its own name (the build wants the name to be its code).
# gettext's entries are paragraphs, with blank lines between them.
set -eu
po_table=$1 english=$2 catalogue=$3 number=$4 folder=$5
mkdir -p "$folder"
broken="$folder/$(basename "$catalogue")"
awk -v number="$number" 'BEGIN { RS = ""; ORS = "\n\n" }
    $0 !~ ("(^|\n)msgctxt \"" number "\"\n")' "$catalogue" > "$broken"
exec "$po_table" "$english" "$folder/table.txt" "$folder/template.pot" "$folder/LINGUAS" \
    "$english" "$broken"
