// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/cp1251.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_set>

namespace zorblet {

namespace {

// Bytes 0x80 to 0xBF; from 0xC0 on, the code page runs through U+0410..U+044F in order.
constexpr char16_t UpperHalf[64] = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021', // 80
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F', // 88
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014', // 90
    u'\u0098', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F', // 98
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7', // A0
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407', // A8
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7', // B0
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457', // B8
};

constexpr char32_t CyrillicA = U'\u0410';
constexpr unsigned char CyrillicAByte = 0xC0;
constexpr char32_t Replacement = U'\uFFFD';

// Total over all 256 bytes: ASCII stands for itself, the middle range is looked up, and the rest
// is an offset from U+0410. Byte 0xE9 gives 0x410 + 0x29 = U+0439, "й".
char32_t CharacterOf(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte < CyrillicAByte)
        return UpperHalf[byte - 0x80];
    return CyrillicA + (byte - CyrillicAByte);
}

// The inverse of CharacterOf, with nothing returned for a character the code page lacks. The table
// is in byte order, not character order, hence the linear search: U+0401 is found at index 40 and
// gives 0x80 + 40 = 0xA8.
std::optional<unsigned char> ByteOf(char32_t character)
{
    if (character < 0x80)
        return static_cast<unsigned char>(character);
    if (character >= CyrillicA && character < CyrillicA + 64)
        return static_cast<unsigned char>(CyrillicAByte + (character - CyrillicA));
    const auto *found = std::find(std::begin(UpperHalf), std::end(UpperHalf), character);
    if (found == std::end(UpperHalf))
        return std::nullopt;
    return static_cast<unsigned char>(0x80 + (found - std::begin(UpperHalf)));
}

// Splits the character into groups of six bits from the low end, with the lead byte telling the
// length. U+0439 gives 0xC0 | 0x10 = 0xD0, then 0x80 | 0x39 = 0xB9.
void AppendUtf8(std::string &out, char32_t character)
{
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        // Windows-1251 has nothing beyond the Basic Multilingual Plane.
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

// Decodes the character at text[position] and moves past it. A malformed sequence gives U+FFFD
// and is skipped as far as it still looked valid, so each broken sequence counts once and the
// bytes after it are read afresh.
char32_t DecodeUtf8(std::string_view text, std::size_t &position)
{
    // The position must lie inside the text, which both callers' loops check. The lead byte is
    // consumed whatever follows, so every call moves forward and those loops end.
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80)
        return lead;
    int length = 0;
    char32_t character = 0;
    // The second byte's range also rules out overlong forms, surrogates and values past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
        // After 0xE0 a second byte below 0xA0 would spell a character that fits in two bytes;
        // after 0xED one above 0x9F would spell a surrogate, U+D800 to U+DFFF.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        // A continuation byte with no lead, or a byte that can never lead, is a broken sequence of
        // its own, one byte long.
        return Replacement;
    }
    for (int i = 1; i < length; ++i) {
        if (position >= text.size())
            return Replacement;
        const auto next = static_cast<unsigned char>(text[position]);
        // Returns before moving on, so the offending byte starts the next character: E2 82 41
        // gives one U+FFFD and then "A".
        if (next < low || next > high)
            return Replacement;
        ++position;
        character = (character << 6) | (next & 0x3F);
        // Only the second byte has a narrowed range; later ones may be any continuation byte.
        low = 0x80;
        high = 0xBF;
    }
    return character;
}

// One row of NearestSpellings, which must be sorted by Character for the binary search. Bytes is
// zero-terminated and already in Windows-1251, since it is appended to the result as it is.
struct TNearestSpelling
{
    char32_t Character;
    const char *Bytes;
};

// A run of characters with both ends included. CombiningMarks must hold its runs in ascending
// order without overlaps, as IsCombiningMark searches them by Last.
struct TCodeRange
{
    char32_t First;
    char32_t Last;
};

// A base letter and a combining mark that together make one letter of the code page, with that
// letter's byte.
struct TComposition
{
    char32_t Base;
    char32_t Mark;
    unsigned char Byte;
};

#include "platform/core/cp1251_nearest.inc"

// The search stops at the first entry not below the character, which may belong to a later one, so
// equality is checked before its spelling is used. Null means there is no entry.
const char *NearestSpelling(char32_t character)
{
    const auto *found = std::lower_bound(std::begin(NearestSpellings),
                                         std::end(NearestSpellings),
                                         character,
                                         [](const TNearestSpelling &entry, char32_t wanted) {
                                             return entry.Character < wanted;
                                         });
    if (found == std::end(NearestSpellings) || found->Character != character)
        return nullptr;
    return found->Bytes;
}

// Finds the first range that ends at or after the character; the character is a mark only if that
// range has also begun, which leaves out the gaps between ranges.
bool IsCombiningMark(char32_t character)
{
    const auto *found = std::lower_bound(std::begin(CombiningMarks),
                                         std::end(CombiningMarks),
                                         character,
                                         [](const TCodeRange &range, char32_t wanted) {
                                             return range.Last < wanted;
                                         });
    return found != std::end(CombiningMarks) && found->First <= character;
}

std::optional<unsigned char> Composed(char32_t base, char32_t mark)
{
    for (const TComposition &composition : Compositions) {
        if (composition.Base == base && composition.Mark == mark)
            return composition.Byte;
    }
    return std::nullopt;
}

} // namespace

std::string Cp1251ToUtf8(std::string_view bytes)
{
    std::string utf8;
    // A first estimate, not a limit: ASCII takes one byte, Cyrillic two, and a few characters such
    // as U+20AC three.
    utf8.reserve(bytes.size() * 2);
    for (const char byte : bytes)
        AppendUtf8(utf8, CharacterOf(static_cast<unsigned char>(byte)));
    return utf8;
}

Cp1251Result Utf8ToCp1251(std::string_view utf8)
{
    Cp1251Result result;
    result.Text.reserve(utf8.size());
    std::unordered_set<char32_t> refused; // keeps a long text full of strangers linear
    std::size_t position = 0;
    while (position < utf8.size()) {
        const char32_t character = DecodeUtf8(utf8, position);
        // A genuine U+FFFD in the text can't be told from a broken sequence here, and is refused
        // in the same way.
        const std::optional<unsigned char> byte = character == Replacement ? std::nullopt
                                                                           : ByteOf(character);
        if (byte) {
            result.Text += static_cast<char>(*byte);
            continue;
        }
        result.Text += '?';
        if (refused.insert(character).second)
            result.Unmappable.push_back(character);
    }
    return result;
}

bool FitsCp1251(std::string_view utf8)
{
    return Utf8ToCp1251(utf8).Ok();
}

// Tries the character's own byte first, then joining or dropping it as a mark, then a spelling,
// and refuses it only when all three fail. Text may therefore be shorter or longer than the count
// of characters read.
Cp1251Result Utf8ToNearestCp1251(std::string_view utf8)
{
    Cp1251Result result;
    result.Text.reserve(utf8.size());
    std::unordered_set<char32_t> refused;
    // The character the last byte was written for, while a combining mark may still join it.
    std::optional<char32_t> base;
    std::size_t position = 0;
    while (position < utf8.size()) {
        const char32_t character = DecodeUtf8(utf8, position);
        if (character != Replacement) {
            if (const std::optional<unsigned char> byte = ByteOf(character)) {
                result.Text += static_cast<char>(*byte);
                base = character;
                continue;
            }
            if (IsCombiningMark(character)) {
                // A mark the code page has a letter for joins its letter; any other is an
                // accent it has no room for.
                if (const std::optional<unsigned char> composed = base ? Composed(*base, character)
                                                                       : std::nullopt) {
                    // A set base means the last byte of Text is that letter's, so it can be
                    // overwritten: "и" followed by a breve turns 0xE8 into 0xE9, "й".
                    result.Text.back() = static_cast<char>(*composed);
                    // The joined letter becomes the base, so a further mark is matched against it
                    // and not against the bare letter.
                    base = CharacterOf(*composed);
                }
                // An unjoined mark leaves base alone, so a later mark may still join the letter. A
                // mark with no letter before it is dropped too, without being refused.
                continue;
            }
            if (const char *spelling = NearestSpelling(character)) {
                result.Text += spelling;
                // The last byte now belongs to a spelling, not to a character that was read, so a
                // mark that follows must not change it.
                base.reset();
                continue;
            }
        }
        base.reset();
        result.Text += '?';
        if (refused.insert(character).second)
            result.Unmappable.push_back(character);
    }
    return result;
}

} // namespace zorblet
