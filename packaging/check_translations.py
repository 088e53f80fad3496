#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks the desktop entry and the AppStream file that the build translates with msgfmt.

    check_translations.py CATALOGUES DESKTOP.in METAINFO.in DESKTOP METAINFO

CATALOGUES is a folder of the .po files with the LINGUAS file beside them, as msgfmt read it.
The English texts of the templates (as xgettext takes them out) are exactly the entries without
a context of en.po, and for every language of LINGUAS the built desktop entry has each
translated key, and the built metainfo its name, summary and every paragraph of the
description, each equal to the language's msgstr. Every fault is printed; any fails.
"""

import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

DESKTOP_KEYS = ("Name", "GenericName", "Comment", "Keywords")
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"
ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\"}


def unquote(text):
    return re.sub(r'\\(.)', lambda m: ESCAPES.get(m.group(1), m.group(1)), text[1:-1])


def plain_entries(text):
    """The msgid -> msgstr of the entries without a context (the header and obsolete ones left
    out), fuzzy ones with None, as msgfmt leaves them untranslated."""
    entries = {}
    for block in re.split(r"\n[ \t]*\n", text):
        lines = [line.strip() for line in block.splitlines()]
        fuzzy = any(line.startswith("#,") and "fuzzy" in line for line in lines)
        parts = {}
        part = None
        for line in lines:
            if not line or line.startswith("#"):
                continue
            keyword, _, rest = line.partition(" ")
            if line.startswith('"'):
                parts[part] += unquote(line)
            else:
                part = keyword
                parts[part] = unquote(rest.strip())
        if "msgid" in parts and "msgctxt" not in parts and parts["msgid"]:
            entries[parts["msgid"]] = None if fuzzy else parts.get("msgstr", "")
    return entries


def template_texts(template):
    """The texts xgettext takes out of a template, by the same ITS rules msgfmt merges with."""
    pot = subprocess.run(["xgettext", "--omit-header", "-o", "-", str(template)],
                         check=True, capture_output=True, text=True).stdout
    return list(plain_entries(pot))


def normalised(text):
    return " ".join(text.split())


def desktop_values(path):
    values = {}
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        key, equals, value = line.partition("=")
        if equals and not line.startswith("#"):
            values[key.strip()] = value
    return values


def main(catalogues, desktop_in, metainfo_in, desktop, metainfo):
    faults = []
    folder = Path(catalogues)
    english = plain_entries((folder / "en.po").read_text(encoding="utf-8"))
    languages = [line.strip() for line in (folder / "LINGUAS").read_text().splitlines()
                 if line.strip() and not line.startswith("#")]
    if not languages:
        faults.append("LINGUAS names no language")

    used = template_texts(desktop_in) + template_texts(metainfo_in)
    for text in used:
        if text not in english:
            faults.append(f'the templates\' text "{text}" is no entry of en.po')
    for text in english:
        if text not in used:
            faults.append(f'en.po\'s "{text}" is in neither template')

    entry = desktop_values(desktop)
    root = ElementTree.parse(metainfo).getroot()
    description = root.find("description")
    paragraphs = [] if description is None else list(description.findall("p"))
    sources = [p for p in paragraphs if XML_LANG not in p.attrib]
    if not sources:
        faults.append(f"{metainfo}: the description has no English paragraph")
    for element in root.iter():
        lang = element.get(XML_LANG)
        if lang is not None and lang not in languages:
            faults.append(f"{metainfo}: <{element.tag}> in {lang}, which LINGUAS does not name")
    for key in entry:
        bracket = re.fullmatch(r"[A-Za-z]+\[(.+)\]", key)
        if bracket and bracket.group(1) not in languages:
            faults.append(f"{desktop}: {key} is in a language LINGUAS does not name")

    for code in languages:
        po = folder / f"{code}.po"
        if not po.is_file():
            faults.append(f"LINGUAS names {code}, but there is no {po}")
            continue
        translated = plain_entries(po.read_text(encoding="utf-8"))

        def wanted(source):
            found = translated.get(source)
            if not found:
                faults.append(f'{po}: "{source}" is not translated')
            return found

        for key in DESKTOP_KEYS:
            if key not in entry:
                faults.append(f"{desktop}: no {key}")
                continue
            want = wanted(entry[key])
            have = entry.get(f"{key}[{code}]")
            if want and have is None:
                faults.append(f"{desktop}: {key}[{code}] is missing, the catalogue has {want!r}")
            elif want and have != want:
                faults.append(f"{desktop}: {key}[{code}] is {have!r}, the catalogue's {want!r}")

        for tag in ("name", "summary"):
            source = next((e for e in root.findall(tag) if XML_LANG not in e.attrib), None)
            if source is None:
                faults.append(f"{metainfo}: no <{tag}>")
                continue
            want = wanted(normalised(source.text or ""))
            have = [e.text for e in root.findall(tag) if e.get(XML_LANG) == code]
            if want and have != [want]:
                faults.append(f"{metainfo}: <{tag}> in {code} is {have}, the catalogue's {want!r}")

        want = [wanted(normalised("".join(p.itertext()))) for p in sources]
        have = ["".join(p.itertext()) for p in paragraphs if p.get(XML_LANG) == code]
        if all(want) and have != want:
            faults.append(f"{metainfo}: the description's paragraphs in {code} are {have}, "
                          f"the catalogue's {want}")

    # The release notes stay English: the ITS rules are told to leave them.
    for release in root.iter("release"):
        for element in release.iter():
            if XML_LANG in element.attrib:
                faults.append(f"{metainfo}: the release notes are translated")
                break

    for fault in faults:
        print(fault)
    print(f"{len(languages)} languages checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
