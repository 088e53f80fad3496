// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorblet {

// Windows-1251, the Cyrillic code page the hall-of-fame files keep their names in. Every byte has
// a character: 0x98, which the code page leaves unassigned, stands for U+0098, so any byte string
// survives the way to UTF-8 and back unchanged.

std::string Cp1251ToUtf8(std::string_view bytes);

struct Cp1251Result
{
    std::string Text;                 // the Windows-1251 bytes, '?' for each character refused
    std::vector<char32_t> Unmappable; // each refused character once, in order of first appearance
    bool Ok() const { return Unmappable.empty(); }
};

// Characters Windows-1251 cannot hold are refused, and so is malformed UTF-8, which counts as
// U+FFFD: one for each broken sequence.
Cp1251Result Utf8ToCp1251(std::string_view utf8);

bool FitsCp1251(std::string_view utf8);

// The nearest text Windows-1251 can hold, for names typed in any language: every character the
// code page has stays as it is (a letter typed as a base letter and a combining mark counts as
// the one letter, "й" as "и" and a breve); a letter it lacks gives its plain letters, with its
// accents and marks dropped ("ü" u, "č" c, "Å" A) or spelled as usual ("ł" l, "ß" ss, "æ" ae,
// "þ" th), and so does a digit or a space of another width ("Ａ" A, "１" 1); combining marks
// are dropped. Only a character with no nearest letters (Chinese, emoji, symbols, malformed
// UTF-8) is refused, as Utf8ToCp1251 refuses it.
Cp1251Result Utf8ToNearestCp1251(std::string_view utf8);

} // namespace zorblet
