// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The help room alone, over a plain window and a real play session: the help names the keys a
// player chose in place of its own words, a running game pauses and stays paused, and the help
// and the About box open over the window in the language of the run.

#include "app/help_control.h"

#include "app/language_control.h"
#include "model/game_glass.h"
#include "model/key_settings.h"
#include "model/play_session.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/timer.h"
#include "platform/core/virtual_keys.h"
#include "platform/qt/qt_strings.h"
#include "ui/About.h"
#include "ui/help.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

namespace zorblet {
namespace {

// Fixture that builds the help room with a real session and language control but replaces its
// dialog runner, so the dialogs need no user to close them. Each test puts its checks in inDialog,
// which runs while the dialog object still exists, and then calls ShowHelp or ShowAbout.
class HelpControl : public testing::Test
{
protected:
    HelpControl()
    {
        LoadStringTableFromResource();
        // The session receives addresses, not copies, so the tests can read a game's state
        // straight from glasses.
        for (int i = 0; i < MaxPlayers; ++i)
            session.SetGlass(i, &glasses[static_cast<std::size_t>(i)]);
        language.Load();
        // The replacement returns as soon as inDialog does. The emptiness test matters because
        // calling an empty std::function throws.
        room.RunDialog = [this](QDialog &dialog) {
            ++runs;
            if (inDialog)
                inDialog(dialog);
        };
    }

    // Members are built in this order and destroyed in reverse. The engine therefore outlives the
    // scope that installs it, the glasses outlive the session holding their addresses, and room
    // comes after the three objects it is built from.
    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    ScopedRandomSource random{[] { return 0u; }};
    std::array<TGameGlass, MaxPlayers> glasses;
    TPlaySession session;
    TMemorySettingsStore store;
    TLanguageControl language{store};
    // A QWidget can only be constructed once a QApplication exists, so the fixture needs one
    // before any test starts.
    QWidget window;
    THelpControl room{session, language, window};
    std::function<void(QDialog &dialog)> inDialog;
    int runs = 0;
};

// What the help shows for one player's command.
struct ShownKeys
{
    // Counted from zero; failure messages add one.
    int player;
    TCommand command;
    const char *russian;
    const char *english;
};

struct ChosenKeysCase
{
    const char *what;
    std::function<void(TKeyTable &table)> choose;
    std::vector<ShownKeys> shown;
};

TEST_F(HelpControl, NamesTheChosenKeysInPlaceOfItsOwnWords)
{
    // Empties every slot of a command, since setting slot 0 alone would leave the default keys in
    // the other slots and they would show up in the help as well.
    const auto clear = [](TKeyTable &table, int player, TCommand command) {
        for (int slot = 0; slot < TKeyTable::Slots; ++slot)
            table.Clear({player, command, slot});
    };
    const std::vector<ChosenKeysCase> cases{
        {"the game's own keys, every one of them",
         [](TKeyTable &) {},
         {{0,
           TCommand::Left,
           "Стрелка влево, Home, Num 4, Num 7",
           "Left arrow, Home, Num 4, Num 7"},
          // The keypad's 5 gives one code with Num Lock on and another with it off, both named
          // "Num 5": the help names it once.
          {0,
           TCommand::TurnCounterClockwise,
           "Стрелка вниз, Num 5, Num 2",
           "Down arrow, Num 5, Num 2"},
          {0, TCommand::Drop, "Пробел, Insert, Num 0", "Space, Insert, Num 0"},
          {1, TCommand::Drop, "Ctrl, X, Z, `", "Ctrl, X, Z, `"}}},
        {"the second player's own",
         [clear](TKeyTable &table) {
             clear(table, 1, TCommand::Left);
             clear(table, 1, TCommand::Drop);
             // Slots 0 and 1 are filled in turn, and the expected text "J, Backspace" follows that
             // order.
             table.Set({1, TCommand::Left, 0}, 'J');
             table.Set({1, TCommand::Left, 1}, vk::Back);
         },
         {{1, TCommand::Left, "J, Backspace", "J, Backspace"},
          {1, TCommand::Right, "D, E", "D, E"},
          {1, TCommand::Drop, "—", "—"},
          {0,
           TCommand::Left,
           "Стрелка влево, Home, Num 4, Num 7",
           "Left arrow, Home, Num 4, Num 7"}}},
        {"the space bar moved to the second player",
         [clear](TKeyTable &table) {
             // Drop loses all its keys here, not just the space bar, so the first player's label
             // is expected to be a lone dash.
             clear(table, 0, TCommand::Drop);
             clear(table, 1, TCommand::Left);
             table.Set({1, TCommand::Left, 0}, vk::Space);
         },
         {{1, TCommand::Left, "Пробел", "Space"}, {0, TCommand::Drop, "—", "—"}}},
    };
    for (const ChosenKeysCase &c : cases) {
        // Each case starts from fresh defaults, so one case's changes cannot reach the next.
        TKeyTable table = TKeyTable::Defaults();
        c.choose(table);
        session.SetBindings(table.Bindings());
        for (const bool english : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (english ? ", English" : ", Russian"));
            language.Choose(english ? 2000 : 1000);
            // Counts the rows really compared. Without it the test would pass if no dialog ran,
            // and the ASSERT inside the lambda leaves only the lambda. The first case must reach
            // 4.
            int checked = 0;
            // The lambda refers to locals of this iteration while inDialog belongs to the fixture,
            // so it has to be replaced before the next dialog opens.
            inDialog = [&](QDialog &dialog) {
                auto *help = qobject_cast<TdlgHelp *>(&dialog);
                ASSERT_NE(help, nullptr);
                for (const ShownKeys &keys : c.shown) {
                    // Player 0 reads lblHelpKeys1 and player 1 lblHelpKeys2; the command's numeric
                    // value is the index into either.
                    const auto &labels = keys.player ? help->lblHelpKeys2 : help->lblHelpKeys1;
                    EXPECT_EQ(labels[static_cast<std::size_t>(keys.command)]->text(),
                              QString::fromUtf8(english ? keys.english : keys.russian))
                        << "player " << keys.player + 1 << ", command "
                        << static_cast<int>(keys.command);
                    ++checked;
                }
            };
            room.ShowHelp();
            EXPECT_EQ(checked, static_cast<int>(c.shown.size()));
        }
    }
}

TEST_F(HelpControl, ARunningGameWaitsForThePlayerAndStaysPaused)
{
    session.StartGame(2);
    ASSERT_EQ(session.PlayState(), psPlaying);
    inDialog = [this](QDialog &dialog) {
        EXPECT_EQ(dialog.parentWidget(), &window);
        // No language was chosen in this test, so the Russian title comes from loading an
        // untouched store.
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Справка"));
        EXPECT_EQ(session.PlayState(), psPaused);
        for (const TGameGlass &glass : glasses)
            EXPECT_EQ(glass.GameState, gsPaused);
    };
    room.ShowHelp();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(session.PlayState(), psPaused) << "closing the help does not resume";
    // Read after the help has closed, so advancing the engine shows whether the clock is still
    // stopped.
    const int time = glasses[0].Seconds;
    engine.Advance(5000);
    EXPECT_EQ(glasses[0].Seconds, time);

    session.Escape();
    ASSERT_EQ(session.PlayState(), psMenu);
    // The earlier callback expects a paused game and would fail at the menu. With it emptied the
    // runner just counts, which brings runs to 2.
    inDialog = {};
    room.ShowHelp();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(session.PlayState(), psMenu) << "at the menu the help leaves the menu be";
}

TEST_F(HelpControl, TheAboutBoxOpensOverTheWindowInTheLanguage)
{
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Russian");
        language.Choose(english ? 2000 : 1000);
        // Reset for each language, and stays false if no dialog runs or if it is of another type,
        // because qobject_cast then gives null.
        bool shown = false;
        inDialog = [&](QDialog &dialog) {
            shown = qobject_cast<TdlgAbout *>(&dialog) != nullptr;
            EXPECT_EQ(dialog.parentWidget(), &window);
            // Looked up by object name; findChild gives null when there is no such button, hence
            // the ASSERT before its text is read.
            auto *close = dialog.findChild<QPushButton *>(QStringLiteral("btnClose"));
            ASSERT_NE(close, nullptr);
            EXPECT_EQ(close->text(), english ? "Close" : "Закрыть");
        };
        room.ShowAbout();
        EXPECT_TRUE(shown);
    }
}

} // namespace
} // namespace zorblet
