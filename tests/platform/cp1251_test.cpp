// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/cp1251.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include <iconv.h>

using namespace zorblet;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The C library's own converter, as an independent reference.
class Iconv
{
public:
    Iconv(const char *to, const char *from)
        : m_handle(iconv_open(to, from))
    {}
    // iconv_open reports failure as (iconv_t)-1 rather than null, and that value must not reach
    // iconv_close.
    ~Iconv()
    {
        if (Works())
            iconv_close(m_handle);
    }
    // Two copies would hold the same handle and close it twice.
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    bool Works() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

    // The whole input converted, or nothing if iconv refuses any of it.
    std::optional<std::string> Convert(const std::string &input)
    {
        // Null buffers put the handle back in its initial state, so an input refused earlier
        // cannot affect this one.
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        std::string in = input;
        // Callers pass one character at a time, at most three bytes in or out, so 64 bytes are
        // ample. A result that did not fit would also give -1 and look like a refusal.
        char output[64];
        char *inPointer = in.data();
        std::size_t inLeft = in.size();
        char *outPointer = output;
        std::size_t outLeft = sizeof output;
        if (iconv(m_handle, &inPointer, &inLeft, &outPointer, &outLeft) == std::size_t(-1))
            return std::nullopt;
        // iconv has moved outPointer past the last byte written, so the length comes from the
        // pointers and a converted zero byte is kept.
        return std::string(output, outPointer);
    }

private:
    iconv_t m_handle;
};

// The range of c picks the sequence length, then each trailing byte takes six bits: U+0416 gives
// 0xC0|0x10 and 0x80|0x16, that is D0 96. Surrogates are encoded like any other value, so the
// caller has to leave them out.
std::string Utf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

TEST(Cp1251, EveryByteDecodesAsTheCLibraryDecodesIt)
{
    Iconv decoder("UTF-8", "CP1251");
    if (!decoder.Works())
        GTEST_SKIP() << "iconv has no CP1251 here";
    for (int byte = 0; byte < 256; ++byte) {
        if (byte == 0x98) // unassigned: the C library refuses it, we keep it as U+0098
            continue;
        SCOPED_TRACE(byte);
        // Built with a length, so byte 0 makes a string of one character and not an empty one.
        const std::string single(1, char(byte));
        const std::optional<std::string> expected = decoder.Convert(single);
        // The value is dereferenced below, so a refusal has to end the test here.
        ASSERT_TRUE(expected);
        EXPECT_EQ(Cp1251ToUtf8(single), *expected);
        const Cp1251Result back = Utf8ToCp1251(*expected);
        EXPECT_TRUE(back.Ok());
        EXPECT_EQ(back.Text, single);
    }
}

TEST(Cp1251, AcceptsExactlyTheCharactersTheCLibraryCanEncode)
{
    Iconv encoder("CP1251", "UTF-8");
    if (!encoder.Works())
        GTEST_SKIP() << "iconv has no CP1251 here";
    for (char32_t c = 0; c < 0x10000; ++c) {
        // Surrogates have no valid UTF-8 form, and U+0098 is the one character on which the two
        // converters differ by design.
        if ((c >= 0xD800 && c <= 0xDFFF) || c == 0x98)
            continue;
        const std::string utf8 = Utf8(c);
        const std::optional<std::string> expected = encoder.Convert(utf8);
        const Cp1251Result result = Utf8ToCp1251(utf8);
        // Refusals are compared as well as acceptances. ASSERT stops at the first difference
        // instead of reporting thousands.
        ASSERT_EQ(result.Ok(), expected.has_value()) << "U+" << std::hex << unsigned(c);
        if (expected) {
            ASSERT_EQ(result.Text, *expected) << "U+" << std::hex << unsigned(c);
        }
    }
}

TEST(Cp1251, AnyByteStringSurvivesTheWayToUtf8AndBack)
{
    // Holds the zero byte and 0x98 too, so neither may end the text or be lost on the way.
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += char(byte);
    const std::string utf8 = Cp1251ToUtf8(all);
    EXPECT_EQ(Cp1251ToUtf8("\x98"), "\xC2\x98");
    const Cp1251Result back = Utf8ToCp1251(utf8);
    EXPECT_TRUE(back.Ok());
    EXPECT_EQ(back.Text, all);
}

TEST(Cp1251, RussianNamesRoundTrip)
{
    struct Case
    {
        std::string utf8;
        std::string bytes;
    };
    // The letters from А to я lie in one run from 0xC0, so И (U+0418) is 0xC0 + 8 = 0xC8. Ё, ё, €
    // and № lie outside that run and need entries of their own.
    const Case cases[] = {
        {"Игрок справа", "\xC8\xE3\xF0\xEE\xEA \xF1\xEF\xF0\xE0\xE2\xE0"},
        {"Ёж ё", "\xA8\xE6 \xB8"},
        {"€ и №", "\x88 \xE8 \xB9"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.utf8);
        const Cp1251Result encoded = Utf8ToCp1251(c.utf8);
        EXPECT_TRUE(encoded.Ok());
        EXPECT_THAT(encoded.Unmappable, IsEmpty());
        EXPECT_EQ(encoded.Text, c.bytes);
        EXPECT_TRUE(FitsCp1251(c.utf8));
        EXPECT_EQ(Cp1251ToUtf8(c.bytes), c.utf8);
    }
}

// A text with characters refused: what the conversion gives, and each refused character once.
struct Refusal
{
    std::string utf8;
    std::string text;
    std::vector<char32_t> unmappable;
};

void ExpectRefusal(const Cp1251Result &result, const Refusal &expected)
{
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.Text, expected.text);
    EXPECT_EQ(result.Unmappable, expected.unmappable);
}

TEST(Cp1251, RefusedCharactersAreListedOnceAndReplaced)
{
    const Refusal cases[] = {
        {"日本", "??", {U'日', U'本'}},
        {"a😀b😀", "a?b?", {U'😀'}},
        {"Jürgen", "J?rgen", {U'ü'}},
        {"Иван 日 Ёж 本 日", "\xC8\xE2\xE0\xED ? \xA8\xE6 ? ?", {U'日', U'本'}},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.utf8);
        ExpectRefusal(Utf8ToCp1251(c.utf8), c);
        EXPECT_FALSE(FitsCp1251(c.utf8));
    }
}

TEST(Cp1251, MalformedUtf8IsRefusedAsReplacementCharacter)
{
    struct Case
    {
        const char *name;
        std::string utf8;
        std::string text;
    };
    // A sequence cut short counts as one error and the byte that broke it is read afresh: in D0 D0
    // 98 the first D0 gives a mark, then D0 98 decodes to И. Where the second byte can never
    // follow the lead, as in ED A0 80, every byte gives its own mark.
    const Case cases[] = {
        {"lone continuation byte", "a\x80z", "a?z"},
        {"truncated at the end", "a\xD0", "a?"},
        {"truncated three-byte sequence", "\xE2\x82z", "?z"},
        {"lead byte followed by a new character", "\xD0\xD0\x98", "?\xC8"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"overlong three-byte form", "\xE0\x80\xAF", "???"},
        {"encoded surrogate", "\xED\xA0\x80", "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"invalid byte", "\xFF", "?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Cp1251Result result = Utf8ToCp1251(c.utf8);
        EXPECT_EQ(result.Text, c.text);
        EXPECT_THAT(result.Unmappable, ElementsAre(U'\uFFFD'));
        EXPECT_FALSE(FitsCp1251(c.utf8));
    }
    // Real characters and malformed bytes share one list, still in order of first appearance and
    // without repeats.
    EXPECT_THAT(Utf8ToCp1251("日\x80日\xFF").Unmappable, ElementsAre(U'日', U'\uFFFD'));
}

// The nearest letters: what the code page holds stays byte for byte, a letter it lacks loses
// its marks or is spelled plainly, and only characters without nearest letters are refused.
TEST(NearestCp1251, EveryCharacterTheCodePageHoldsStaysAsItIs)
{
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::string utf8 = Utf8(c);
        const Cp1251Result exact = Utf8ToCp1251(utf8);
        if (!exact.Ok())
            continue;
        const Cp1251Result nearest = Utf8ToNearestCp1251(utf8);
        ASSERT_TRUE(nearest.Ok()) << "U+" << std::hex << unsigned(c);
        ASSERT_EQ(nearest.Text, exact.Text) << "U+" << std::hex << unsigned(c);
    }
}

// Cyrillic as the code page has it, Ukrainian and Belarusian letters and its punctuation among
// it, stays, and so does a letter typed as a base letter and a combining mark it makes one letter
// with; other letters lose their marks or are spelled plainly.
TEST(NearestCp1251, LettersLoseTheirMarksOrAreSpelledPlainly)
{
    struct Case
    {
        std::string utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"Іван Їжак Євген Ґанна Ўладзь",
         "\xB2\xE2\xE0\xED \xAF\xE6\xE0\xEA \xAA\xE2\xE3\xE5\xED \xA5\xE0\xED\xED\xE0 "
         "\xA1\xEB\xE0\xE4\xE7\xFC"},
        {"і ї є ґ ў ё й", "\xB3 \xBF \xBA \xB4 \xA2 \xB8 \xE9"},
        {"« » – — № … €", "\xAB \xBB \x96 \x97 \xB9 \x85 \x88"},
        // и, е, і, у, г and к with a breve, diaeresis or acute: й, ё, ї, ў, ѓ, ќ.
        {"\u0438\u0306\u0435\u0308\u0456\u0308\u0443\u0306\u0433\u0301\u043A\u0301",
         "\xE9\xB8\xBF\xA2\x83\x9D"},
        {"\u0418\u0306\u0415\u0308", "\xC9\xA8"},
        // Marks dropped, as the canonical decomposition leaves the base letter.
        {"ü é č ñ å ő", "u e c n a o"},
        {"Jürgen Éloïse Hráč Ångström Őrs Ñandú", "Jurgen Eloise Hrac Angstrom Ors Nandu"},
        {"ąćęńóśźż ĄĆĘŃÓŚŹŻ", "acenoszz ACENOSZZ"},
        {"ěščřžýáíéůú ĚŠČŘŽÝÁÍÉŮÚ", "escrzyaieuu ESCRZYAIEUU"},
        {"àâçèêëîïôùûÿ ãõ", "aaceeeiiouuy ao"},
        {"Nguyễn Thị Ánh", "Nguyen Thi Anh"},
        // Letters with no decomposition, spelled as usual.
        {"ł Ł ß ẞ æ Æ œ Œ ø Ø", "l L ss SS ae AE oe OE o O"},
        {"đ Đ ð Ð þ Þ ı ŀ Ŀ ħ ŋ", "d D d D th Th i l L h ng"},
        {"Łukasz Straße Ærøskøbing Þórður", "Lukasz Strasse AEroskobing Thordur"},
        // A mark after a letter the code page keeps is dropped too.
        {"e\u0301 u\u0308", "e u"},
        // Letters and digits of another width, ligatures.
        {"Ｊｏｈｎ１ ﬁ", "John1 fi"},
        // The apostrophe some keyboards give Ukrainian names.
        {"Мар\u02BCяна", "\xCC\xE0\xF0\x92\xFF\xED\xE0"},
        // Cyrillic letters the code page lacks, with marks on ones it has.
        {"ѐ ѝ ӑ", "\xE5 \xE8 \xE0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.utf8);
        const Cp1251Result nearest = Utf8ToNearestCp1251(c.utf8);
        EXPECT_TRUE(nearest.Ok());
        EXPECT_THAT(nearest.Unmappable, IsEmpty());
        EXPECT_EQ(nearest.Text, c.bytes);
    }
}

TEST(NearestCp1251, OnlyCharactersWithoutNearestLettersAreRefused)
{
    const Refusal cases[] = {
        {"日本", "??", {U'日', U'本'}},
        {"李小龍", "???", {U'李', U'小', U'龍'}},
        {"Ann😀", "Ann?", {U'😀'}},
        // The letters of a mixed name still find theirs; the others are listed once.
        {"Jürgen 日本 Łukasz 日", "Jurgen ?? Lukasz ?", {U'日', U'本'}},
        // A symbol whose marks are its meaning is no letter: "≠" is not "=".
        {"a≠b", "a?b", {U'≠'}},
        {"Αλέξης", "??????", {U'Α', U'λ', U'έ', U'ξ', U'η', U'ς'}},
        {"a\x80z", "a?z", {U'\uFFFD'}},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.utf8);
        ExpectRefusal(Utf8ToNearestCp1251(c.utf8), c);
    }
}

} // namespace
