#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes src/platform/core/cp1251_nearest.inc: for every character of the Basic Multilingual
Plane that Windows-1251 cannot hold but whose nearest plain letters it can, those letters; the
combining marks, which a kept name drops; and the letters Windows-1251 holds that a base letter
and one combining mark compose into. Run it again when Python's Unicode data grows:

    python3 tools/cp1251/nearest_letters.py > src/platform/core/cp1251_nearest.inc
"""

import unicodedata

# Letters without a decomposition, spelled as they usually are in plain Latin letters.
SPELLINGS = {
    'ł': 'l', 'Ł': 'L', 'ß': 'ss', 'ẞ': 'SS', 'æ': 'ae', 'Æ': 'AE', 'œ': 'oe', 'Œ': 'OE',
    'ø': 'o', 'Ø': 'O', 'đ': 'd', 'Đ': 'D', 'ð': 'd', 'Ð': 'D', 'þ': 'th', 'Þ': 'Th',
    'ı': 'i', 'ŀ': 'l', 'Ŀ': 'L', 'ħ': 'h',
    'Ħ': 'H', 'ŧ': 't', 'Ŧ': 'T', 'ĸ': 'k', 'ŋ': 'ng', 'Ŋ': 'Ng',
    'ſ': 's', 'ƒ': 'f', 'ƀ': 'b', 'ɨ': 'i', 'Ɨ': 'I', 'ǥ': 'g', 'Ǥ': 'G', 'ȼ': 'c',
    'Ȼ': 'C', 'ɇ': 'e', 'Ɇ': 'E', 'ɍ': 'r', 'Ɍ': 'R', 'ɏ': 'y', 'Ɏ': 'Y', 'ƶ': 'z',
    'Ƶ': 'Z', 'ʉ': 'u', 'Ʉ': 'U',
    # The apostrophe some keyboards type in Ukrainian and Belarusian names.
    'ʼ': '’',
}

MAX_SPELLING = 3


def holds(character):
    if character == '\u0098':  # unassigned in the code page; the program keeps it as byte 0x98
        return True
    try:
        character.encode('cp1251')
        return True
    except UnicodeEncodeError:
        return False


def is_mark(character):
    return unicodedata.category(character).startswith('M')


def plain(text):
    """The text with its marks dropped and each letter held or spelled, or None."""
    out = ''
    for character in text:
        if is_mark(character):
            continue
        if holds(character):
            out += character
        elif character in SPELLINGS:
            out += SPELLINGS[character]
        else:
            return None
    return out


def nearest(character):
    """Letters, digits and spaces only: a symbol's marks carry its meaning (≠ is not =)."""
    if character in SPELLINGS:
        return SPELLINGS[character]
    category = unicodedata.category(character)
    if category[0] == 'L' or category == 'Nd':
        wanted = ('L', 'N')
    elif category == 'Zs':
        wanted = ('Z',)
    else:
        return None
    # Canonical first (é is e and an acute), then compatibility (ﬁ is fi, Ａ is A).
    for form in ('NFD', 'NFKD'):
        decomposed = unicodedata.normalize(form, character)
        if decomposed != character:
            spelled = plain(decomposed)
            if spelled and all(unicodedata.category(c)[0] in wanted for c in spelled):
                return spelled
    return None


def byte_literal(text):
    return ''.join('\\x%02X' % b for b in
                   (0x98 if c == '\u0098' else c.encode('cp1251')[0] for c in text))


def main():
    characters = [chr(c) for c in range(0x80, 0x10000) if not 0xD800 <= c <= 0xDFFF]
    spellings = []
    marks = []
    for character in characters:
        if holds(character):
            continue
        if is_mark(character):
            marks.append(ord(character))
            continue
        spelled = nearest(character)
        if spelled and len(spelled) <= MAX_SPELLING:
            spellings.append((ord(character), spelled))
    ranges = []
    for code in marks:
        if ranges and ranges[-1][1] == code - 1:
            ranges[-1][1] = code
        else:
            ranges.append([code, code])
    compositions = []
    for character in characters:
        if not holds(character):
            continue
        decomposed = unicodedata.normalize('NFD', character)
        if len(decomposed) == 2 and holds(decomposed[0]) and is_mark(decomposed[1]):
            compositions.append((ord(decomposed[0]), ord(decomposed[1]), character))
    compositions.sort()

    print('// SPDX-FileCopyrightText: 2026 The Zorblet developers')
    print('// SPDX-License-Identifier: GPL-3.0-or-later')
    print('// Made by tools/cp1251/nearest_letters.py from Unicode %s; do not edit by hand.'
          % unicodedata.unidata_version)
    print()
    print('// Characters Windows-1251 cannot hold, by code, with the bytes of their nearest')
    print('// letters.')
    print('constexpr TNearestSpelling NearestSpellings[] = {')
    for code, spelled in spellings:
        print('    {0x%04X, "%s"}, // %s %s' % (code, byte_literal(spelled), chr(code), spelled))
    print('};')
    print()
    print('// Combining marks, first and last of each run.')
    print('constexpr TCodeRange CombiningMarks[] = {')
    for first, last in ranges:
        print('    {0x%04X, 0x%04X},' % (first, last))
    print('};')
    print()
    print('// A letter Windows-1251 holds and a combining mark, and the letter they compose into.')
    print('constexpr TComposition Compositions[] = {')
    for base, mark, character in compositions:
        print('    {0x%04X, 0x%04X, 0x%s}, // %s' % (base, mark, byte_literal(character)[2:],
                                                  character))
    print('};')


main()
