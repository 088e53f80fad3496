// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/congratulation.h"

#include "app/language.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zorblet {
namespace {

// Checks the filling of congratulation templates and the English ordinal suffixes, each from its
// own table of cases. A case goes from the table through a parameterised fixture to one test body,
// which compares a single call with the expected text. The templates differ in what they need for
// the place: the Russian one has its ending after %d and takes bare digits, while the English one
// has a second %s and takes the whole ordinal.
const char *const RussianTemplate = "%s, Вы заняли в таблице лучших игроков %d-е место!";
const char *const EnglishTemplate = "Congratulations! %s, you got a %s place in the Hall Of Fame!";

struct CongratulationCase
{
    const char *templateText;
    const char *name;
    int place;
    // Selects the form of the place: 3 becomes "3" with RussianBase and "3rd" with EnglishBase.
    int languageBase;
    const char *expected;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of the struct.
// It names the case in a failure message, where the struct's raw bytes would otherwise be printed.
void PrintTo(const CongratulationCase &c, std::ostream *out)
{
    *out << c.name << ", place " << c.place << ", base " << c.languageBase;
}

// Empty because it only ties the parameter type to the test name; the cases share no set-up.
class CongratulationText : public testing::TestWithParam<CongratulationCase>
{
};

TEST_P(CongratulationText, PutsTheNameAndThePlaceIntoTheTemplate)
{
    const CongratulationCase &c = GetParam();
    // The literals hold Cyrillic letters, so both the inputs and the expected text are decoded as
    // UTF-8 before they are compared.
    EXPECT_EQ(Congratulation(QString::fromUtf8(c.templateText),
                             QString::fromUtf8(c.name),
                             c.place,
                             c.languageBase),
              QString::fromUtf8(c.expected));
}

// The template has to be read once, from left to right. If the name were inserted first and the
// result searched again, the name "%d%s%%" would take the place 2 into itself and leave the
// template's own %d unfilled. The last case ends in a lone "%", which has no character after it
// and is kept.
INSTANTIATE_TEST_SUITE_P(
    Texts,
    CongratulationText,
    testing::Values(
        CongratulationCase{RussianTemplate,
                           "Игрок",
                           3,
                           RussianBase,
                           "Игрок, Вы заняли в таблице лучших игроков 3-е место!"},
        CongratulationCase{RussianTemplate,
                           "Игрок справа",
                           10,
                           RussianBase,
                           "Игрок справа, Вы заняли в таблице лучших игроков 10-е место!"},
        CongratulationCase{EnglishTemplate,
                           "Player",
                           3,
                           EnglishBase,
                           "Congratulations! Player, you got a 3rd place in the Hall Of Fame!"},
        CongratulationCase{EnglishTemplate,
                           "Left Player",
                           1,
                           EnglishBase,
                           "Congratulations! Left Player, you got a 1st place in the Hall Of "
                           "Fame!"},
        // A name that looks like a placeholder is shown as it is, and takes no argument.
        CongratulationCase{RussianTemplate,
                           "%d%s%%",
                           2,
                           RussianBase,
                           "%d%s%%, Вы заняли в таблице лучших игроков 2-е место!"},
        CongratulationCase{EnglishTemplate,
                           "%s",
                           2,
                           EnglishBase,
                           "Congratulations! %s, you got a 2nd place in the Hall Of Fame!"},
        // "%%" is one "%"; a third placeholder and unknown ones stay.
        CongratulationCase{"%s: %d%% %s %x", "A", 5, RussianBase, "A: 5% %s %x"},
        CongratulationCase{"no placeholders", "A", 5, RussianBase, "no placeholders"},
        CongratulationCase{"%s ends with %", "A", 5, RussianBase, "A ends with %"}));

struct OrdinalCase
{
    int number;
    const char *expected;
};

void PrintTo(const OrdinalCase &c, std::ostream *out)
{
    *out << c.number;
}

class Ordinal : public testing::TestWithParam<OrdinalCase>
{
};

// The expected strings are plain ASCII, so Latin-1 decoding is enough here.
TEST_P(Ordinal, TakesTheEnglishSuffix)
{
    EXPECT_EQ(EnglishOrdinal(GetParam().number), QString::fromLatin1(GetParam().expected));
}

// The numbers sit on both sides of the exception for 11 to 13. The last digit decides for 21, 22,
// 23 and 101, but the last two digits come first: 111 leaves 11 after division by 100 and takes
// "th", although it ends in 1. Zero also takes "th".
INSTANTIATE_TEST_SUITE_P(Numbers,
                         Ordinal,
                         testing::Values(OrdinalCase{1, "1st"},
                                         OrdinalCase{2, "2nd"},
                                         OrdinalCase{3, "3rd"},
                                         OrdinalCase{4, "4th"},
                                         OrdinalCase{10, "10th"},
                                         OrdinalCase{11, "11th"},
                                         OrdinalCase{12, "12th"},
                                         OrdinalCase{13, "13th"},
                                         OrdinalCase{21, "21st"},
                                         OrdinalCase{22, "22nd"},
                                         OrdinalCase{23, "23rd"},
                                         OrdinalCase{101, "101st"},
                                         OrdinalCase{111, "111th"},
                                         OrdinalCase{112, "112th"},
                                         OrdinalCase{0, "0th"}));

} // namespace
} // namespace zorblet
