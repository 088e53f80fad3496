// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/string_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

using namespace zorblet;

namespace {

// Checks the table of numbered texts in two ways: the shipped file, read from the path in
// ZORBLET_STRING_TABLE, is compared with known texts and checked for equal numbering in each
// language, and small hand-made tables probe the parser's rules. ShippedTable feeds the parsed
// file to the first group. The LoadStr tests install a table for the whole process, so they use
// the StringTable fixture, which empties it after each test. The last test ties both sides
// together by requiring that an indexed table answers just as a parsed one does.
std::map<int, std::string> ShippedTable()
{
    // Binary mode hands the parser the file's bytes unchanged, line ends included.
    std::ifstream file(ZORBLET_STRING_TABLE, std::ios::binary);
    // EXPECT rather than ASSERT, since an ASSERT can't return from a function that yields a value;
    // with no file the text is empty and the callers fail on their own checks.
    EXPECT_TRUE(file) << ZORBLET_STRING_TABLE;
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return ParseStringTable(text);
}

// Puts an empty table back, so that no test sees another's texts.
class StringTable : public testing::Test
{
protected:
    // Runs after each TEST_F, also when an ASSERT has left the test early, because every test gets
    // its own fixture object.
    ~StringTable() override { SetStringTable({}); }
};

TEST(ShippedStringTable, HoldsTheTextsExactly)
{
    const std::map<int, std::string> table = ShippedTable();
    struct Case
    {
        int number;
        const char *text;
    };
    // The thousands digit is the language and the rest is the text, so 1017 and 2017 are the same
    // button in two languages. 1017 is spelled with escapes because its two Cyrillic letters look
    // just like the Latin OK of 2017 but are other bytes.
    const Case cases[] = {
        {1000, "РУССКИЙ ЯЗЫК"},
        {2000, "ENGLISH"},
        {1001, "ЗОРБЛЕТ"},
        {2001, "ZORBLET"},
        {1002, "Версия 1.6"},
        {1010, "%s, Вы заняли в таблице лучших игроков %d-е место!"},
        {2010, "Congratulations! %s, you got a %s place in the Hall Of Fame!"},
        {1017, "\u041e\u041a"},
        {2017, "OK"},
        {1030, " &Тип игры "},
        {2030, " &Game Mode "},
        {1031, "&Классический"},
        {1032, "Со&временный"},
        {2032, "&Modern"},
        {1040, " &Уровень сложности "},
        {2040, " &Difficulty Level "},
        {1043, "&Сложный"},
        {2043, "&Hard"},
        {1050, "№"},
        {2050, "№"},
        {2055, "Score"},
        {2080, "Error! Ask author with E-mail"},
        {1080, "Нарвались!"},
        {1085, "Игра сохранена в файле "},
        {2085, "Game was saved in file "},
        {1086, "Все файлы|*.*|Файлы зорблета|*.zsg"},
        {2086, "All files|*.*|ZORBLET files|*.zsg"},
        {1096, "Все файлы|*.*|Файлы зорблета|*.zsg"},
        {2096, "All files|*.*|ZORBLET files|*.zsg"},
        {1091, "). Невозможно прочитать."},
        {2091, "). Can't load."},
        {1095, "Игра прочитана из файла "},
        {2095, "Game was loaded from file "},
        {2105, "Send your comments, suggestions and notes to E-mail:"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        const auto found = table.find(c.number);
        // Must stop the test here, as the next line dereferences the iterator.
        ASSERT_NE(found, table.end());
        EXPECT_EQ(found->second, c.text);
    }
}

TEST(ShippedStringTable, EveryLanguageHasTheSameNumbers)
{
    const std::map<int, std::string> table = ShippedTable();
    std::map<int, std::set<int>> numbers;
    for (const auto &[number, text] : table) {
        EXPECT_FALSE(text.empty()) << number;
        // Splits a number into language and text: 2055 goes into the set of language 2 as 55.
        numbers[number / 1000].insert(number % 1000);
    }
    ASSERT_TRUE(numbers.contains(1));
    ASSERT_TRUE(numbers.contains(2));
    EXPECT_FALSE(numbers.contains(3)) << "a stored 3 is no language";
    // Comparing whole sets catches a number missing from either language as well as one too many.
    // Language 2 was asserted above, so numbers[2] adds no entry during the loop.
    for (const auto &[language, texts] : numbers)
        EXPECT_EQ(texts, numbers[2]) << "language " << language;
    // The credits and terms of the About dialog and the window's own messages are there.
    for (const int n : {0, 3, 4, 19, 102, 104, 106, 107, 110, 111, 112, 113, 114, 115})
        EXPECT_TRUE(numbers[2].contains(n)) << n;
}

TEST(ParseStringTable, KeepsBlanksAndUnescapesBreaksAndBackslashes)
{
    // Number 3 holds two backslashes and an n: the pair becomes one backslash and the n stays a
    // letter, so escapes have to be read from left to right. In number 4 neither the backslash
    // before d nor the one at the line's end starts an escape, and both stay. Only the first tab
    // separates, as number 5 shows, and an empty text still makes an entry.
    const std::map<int, std::string> table = ParseStringTable("1\t  two blanks each side  \n"
                                                              "2\tone\\ntwo\r\n"
                                                              "3\ta\\\\nb\n"
                                                              "4\tc:\\dir\\\n"
                                                              "5\tinner\ttab\n"
                                                              "6\t\n"
                                                              "7\tlast line without break");
    const std::map<int, std::string> expected = {
        {1, "  two blanks each side  "},
        {2, "one\ntwo"},
        {3, "a\\nb"},
        {4, "c:\\dir\\"},
        {5, "inner\ttab"},
        {6, ""},
        {7, "last line without break"},
    };
    EXPECT_EQ(table, expected);
}

TEST(ParseStringTable, SkipsCommentsBlankAndMalformedLines)
{
    // A number has to be plain digits from the start of the line up to a tab, so a sign, a leading
    // blank or a trailing letter drops the line. 99999999999 does not fit a 32-bit int and is
    // dropped rather than cut short. A bad line does not end the parsing: 18 comes last and is
    // kept.
    const std::map<int, std::string> table = ParseStringTable("\xEF\xBB\xBF"
                                                              "# 10\tcomment\n"
                                                              "\n"
                                                              "   \r\n"
                                                              "11 space, no tab\n"
                                                              "12\n"
                                                              "\tno number\n"
                                                              "-13\tminus\n"
                                                              "+14\tplus\n"
                                                              " 15\tleading blank\n"
                                                              "16x\ttrailing letter\n"
                                                              "99999999999\ttoo large\n"
                                                              "text without number\n"
                                                              "17\tfirst\n"
                                                              "17\tsecond\n"
                                                              "18\tkept\n");
    // 17 appears twice with different texts, and the earlier line wins.
    const std::map<int, std::string> expected = {{17, "first"}, {18, "kept"}};
    EXPECT_EQ(table, expected);
}

TEST_F(StringTable, LoadStrFindsTextsOfTheInstalledTable)
{
    SetStringTable({{1000, "РУССКИЙ ЯЗЫК"}, {2020, "Main Menu"}});
    EXPECT_EQ(LoadStr(2020), "Main Menu");
    EXPECT_EQ(LoadStr(1000), "РУССКИЙ ЯЗЫК");
    // 1000 is installed and 2000 is not: a missing number gives an empty string, not the text of
    // another language.
    EXPECT_EQ(LoadStr(2000), "");
    EXPECT_EQ(LoadStr(0), "");
    EXPECT_EQ(LoadStr(-1000), "");

    SetStringTable({{2000, "ENGLISH"}});
    EXPECT_EQ(LoadStr(2000), "ENGLISH");
    // The second table replaced the first instead of being merged into it, so 2020 is gone.
    EXPECT_EQ(LoadStr(2020), "");
}

// The table installed from its text form, indexed rather than parsed, gives every text as the
// parsed table has it, the first line of a number winning; a table installed after it replaces
// it whole.
TEST_F(StringTable, IndexedTextGivesWhatParsingGives)
{
    // Reads the raw text instead of calling ShippedTable, because both the parser and the index
    // must start from the same bytes.
    const std::string shipped = [] {
        std::ifstream file(ZORBLET_STRING_TABLE, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }();
    // The added lines bring a further 2020, escapes in 7, a comment for 8 and a 9 without a tab.
    // The shipped text has to end with a line break, or the first added line would run into its
    // last one.
    const std::string text = shipped + "2020\tanother Main Menu\n7\tone\\ntwo \\\\ x\n"
                             "# 8\tcomment\n9\n";
    const std::map<int, std::string> parsed = ParseStringTable(text);
    // Without this, an unreadable file would leave only the few added lines and the loop below
    // would prove next to nothing.
    ASSERT_GT(parsed.size(), 2000u);
    // This call passes a view; text lives in this scope and outlasts every lookup made while the
    // view is installed.
    SetStringTableText(std::string_view(text));
    for (const auto &[number, value] : parsed)
        ASSERT_EQ(LoadStr(number), value) << number;
    EXPECT_EQ(LoadStr(7), "one\ntwo \\ x");
    // 8 stands only in a comment, 9 has no tab, and the others lie outside the numbers in use; the
    // index must not find any of them.
    for (const int missing : {8, 9, 3000, -1, 999999})
        EXPECT_EQ(LoadStr(missing), "") << missing;

    // The string is a temporary, gone by the next line, so the lookup works only if the table
    // keeps the text itself.
    SetStringTableText(std::string("1\tonly\n"));
    EXPECT_EQ(LoadStr(1), "only");
    EXPECT_EQ(LoadStr(2020), "");
    SetStringTable({{5, "parsed"}});
    EXPECT_EQ(LoadStr(5), "parsed");
    // Installing a parsed table must also put the indexed text out of use, or 1 would still be
    // found.
    EXPECT_EQ(LoadStr(1), "");
}

} // namespace
