// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/congratulation.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zorblet {
namespace {

// Checks how a player's name and place are put into message templates of three languages. Each
// case holds a template, a name, a place number, a list of place forms and the finished sentence,
// and one parameterized test body compares the result with that sentence. The first %s takes the
// name, %d takes the bare number, and a second %s takes the form picked from the list. The cases
// are UTF-8 literals that become QString only inside the test body.
const char *const RussianTemplate = "%s, Вы заняли в таблице лучших игроков %d-е место!";
const char *const EnglishTemplate = "Congratulations! %s, you got a %s place in the Hall Of Fame!";
const char *const FrenchTemplate = "Bravo ! %s, vous êtes à la %s place !";
// Forms are separated by | and counted from one, so place 3 in the English list gives 3rd, while
// place 11 lies past the ten forms and appears as plain 11. The Russian template takes the number
// through %d and writes the ending itself, so its sentences do not draw on this list.
const char *const RussianPlaces = "1-е|2-е|3-е|4-е|5-е|6-е|7-е|8-е|9-е|10-е";
const char *const EnglishPlaces = "1st|2nd|3rd|4th|5th|6th|7th|8th|9th|10th";
const char *const FrenchPlaces = "1re|2e|3e|4e|5e|6e|7e|8e|9e|10e";

struct CongratulationCase
{
    const char *templateText;
    const char *name;
    int place;
    const char *places;
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const CongratulationCase &c, std::ostream *out)
{
    *out << c.name << ", place " << c.place << ", places " << c.places;
}

class CongratulationText : public testing::TestWithParam<CongratulationCase>
{
};

TEST_P(CongratulationText, PutsTheNameAndThePlaceIntoTheTemplate)
{
    const CongratulationCase &c = GetParam();
    // The literals hold Cyrillic and accented letters, which fromLatin1 would garble, so both
    // sides are decoded as UTF-8.
    EXPECT_EQ(Congratulation(QString::fromUtf8(c.templateText),
                             QString::fromUtf8(c.name),
                             c.place,
                             QString::fromUtf8(c.places)),
              QString::fromUtf8(c.expected));
}

// GoogleTest numbers the cases by position from 0, so one inserted in the middle renames those
// after it.
INSTANTIATE_TEST_SUITE_P(
    Texts,
    CongratulationText,
    testing::Values(
        CongratulationCase{RussianTemplate,
                           "Игрок",
                           3,
                           RussianPlaces,
                           "Игрок, Вы заняли в таблице лучших игроков 3-е место!"},
        CongratulationCase{RussianTemplate,
                           "Игрок справа",
                           10,
                           RussianPlaces,
                           "Игрок справа, Вы заняли в таблице лучших игроков 10-е место!"},
        CongratulationCase{EnglishTemplate,
                           "Player",
                           3,
                           EnglishPlaces,
                           "Congratulations! Player, you got a 3rd place in the Hall Of Fame!"},
        CongratulationCase{EnglishTemplate,
                           "Left Player",
                           1,
                           EnglishPlaces,
                           "Congratulations! Left Player, you got a 1st place in the Hall Of "
                           "Fame!"},
        // A name that looks like a placeholder is shown as it is, and takes no argument.
        CongratulationCase{RussianTemplate,
                           "%d%s%%",
                           2,
                           RussianPlaces,
                           "%d%s%%, Вы заняли в таблице лучших игроков 2-е место!"},
        CongratulationCase{EnglishTemplate,
                           "%s",
                           2,
                           EnglishPlaces,
                           "Congratulations! %s, you got a 2nd place in the Hall Of Fame!"},
        // "%%" is one "%"; a third placeholder and unknown ones stay.
        // The form of the language's own counting, the number past its forms or without them.
        CongratulationCase{FrenchTemplate, "Éloïse", 1, FrenchPlaces,
                           "Bravo ! Éloïse, vous êtes à la 1re place !"},
        CongratulationCase{FrenchTemplate, "Éloïse", 10, FrenchPlaces,
                           "Bravo ! Éloïse, vous êtes à la 10e place !"},
        CongratulationCase{EnglishTemplate, "A", 11, EnglishPlaces,
                           "Congratulations! A, you got a 11 place in the Hall Of Fame!"},
        CongratulationCase{EnglishTemplate, "A", 2, "",
                           "Congratulations! A, you got a 2 place in the Hall Of Fame!"},
        CongratulationCase{"%s: %d%% %s %x", "A", 5, RussianPlaces, "A: 5% %s %x"},
        CongratulationCase{"no placeholders", "A", 5, RussianPlaces, "no placeholders"},
        CongratulationCase{"%s ends with %", "A", 5, RussianPlaces, "A ends with %"}));

} // namespace
} // namespace zorblet
