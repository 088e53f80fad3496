// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/settings/gamepad_page.h"

#include "platform/core/settings.h"
#include "platform/qt/qt_strings.h"
#include "ui/radio_group.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

namespace zorblet {
namespace {

using enum TPlayerPad;

// Each test gets a fresh page and an empty store, and moves values between them itself with Load
// and Store.
class GamepadPage : public testing::Test
{
protected:
    // Str looks texts up in this table, so it is loaded before a test body runs. The page is a
    // member and is already built by then; captions arrive later through Translate.
    GamepadPage() { LoadStringTableFromResource(); }

    static TTextSource Language(int base)
    {
        // The base is captured by value, as the returned function outlives this call. Base 2000
        // turns a page's text number n into table entry 2000 + n, the English one.
        return [base](int number) { return Str(base + number); };
    }

    TGamepadPage page;
    TMemorySettingsStore store;
};

TEST_F(GamepadPage, ShowsWhatIsKeptAndKeepsWhatIsShown)
{
    // The stored number is the item's index: 0 is First, 1 is Second and 2 is None.
    store.WriteInt(GamepadsKeyPath, "Player1", 2);
    store.WriteInt(GamepadsKeyPath, "Player2", 0);
    page.Load(store);
    EXPECT_EQ(page.radPlayer1Pad->ItemIndex(), 2);
    EXPECT_EQ(page.radPlayer2Pad->ItemIndex(), 0);

    page.radPlayer1Pad->Button(1)->click();
    page.radPlayer2Pad->Button(0)->click();
    ASSERT_TRUE(page.Store(store));
    // Reads the store without the page, so that a mistake made alike in the page's Load and Store
    // could not hide itself.
    EXPECT_EQ(TPadAssignment::Load(store), (TPadAssignment{{Second, First}}));

    store.SetWritesRefused(true);
    EXPECT_FALSE(page.Store(store));
}

TEST_F(GamepadPage, DamagedValuesShowTheDefaults)
{
    // Two kinds of damage: a text where a number belongs, and a number beyond the last item, 2.
    store.WriteText(GamepadsKeyPath, "Player1", "two");
    store.WriteInt(GamepadsKeyPath, "Player2", 7);
    // Load meets a page that already holds a choice and has to end at the default assignment
    // whatever was picked before.
    page.SetAssignment({{None, None}});
    page.Load(store);
    EXPECT_EQ(page.Assignment(), TPadAssignment{});
}

TEST_F(GamepadPage, DefaultsAreShownNotWritten)
{
    page.SetAssignment({{None, First}});
    const int writes = store.WriteCount();
    page.Defaults();
    EXPECT_EQ(page.Assignment(), TPadAssignment{});
    EXPECT_EQ(store.WriteCount(), writes);
}

TEST_F(GamepadPage, OnePadForBothPlayersIsRefused)
{
    const TTextSource english = Language(2000);
    page.SetAssignment({{Second, Second}});
    EXPECT_EQ(page.Problem(english), QStringLiteral("One gamepad cannot steer both players."));
    // None is the one choice both players may share, since it names no gamepad that could be
    // claimed twice.
    page.SetAssignment({{None, None}});
    EXPECT_EQ(page.Problem(english), QString());
    page.SetAssignment({{None, Second}});
    EXPECT_EQ(page.Problem(english), QString());
}

TEST_F(GamepadPage, SpeaksBothLanguages)
{
    struct Case
    {
        // Added to each text number to reach the texts of one language.
        int base;
        const char *title, *player1, *none, *note;
    };
    const Case cases[] = {
        {1000,
         "Геймпады",
         "Игрок 1 (правый стакан)",
         "Без геймпада (клавиатура)",
         "Геймпады считаются в порядке подключения."},
        {2000,
         "Gamepads",
         "Player 1 (right glass)",
         "No gamepad (keyboard)",
         "Gamepads are counted in the order they were connected."},
    };
    // Chosen before the loop, so that every Translate has a selection to preserve while it
    // replaces the items' texts.
    page.SetAssignment({{Second, None}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.base);
        page.Translate(Language(c.base));
        EXPECT_EQ(page.Title(Language(c.base)), QString::fromUtf8(c.title));
        EXPECT_EQ(page.radPlayer1Pad->title(), QString::fromUtf8(c.player1));
        EXPECT_EQ(page.radPlayer2Pad->Item(2), QString::fromUtf8(c.none));
        EXPECT_TRUE(page.lblPadNote->text().startsWith(QString::fromUtf8(c.note)));
        EXPECT_EQ(page.Assignment(), (TPadAssignment{{Second, None}})) << "the choice stays";
    }
}

} // namespace
} // namespace zorblet
