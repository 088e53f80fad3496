// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../label_fits.h"
#include "window_fixture.h"

#include "app/trismain.h"

#include "model/key_settings.h"
#include "platform/core/timer.h"
#include "platform/core/virtual_keys.h"
#include "ui/Wall.h"
#include "ui/help.h"
#include "ui/image.h"
#include "ui/settings/keys_page.h"
#include "ui/settings/settings_dialog.h"
#include "ui/svg_picture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace zorblet {
namespace {

// The main window on virtual time that moves only when a test says so; the help it opens is
// met by the test inside the help's own event loop.
class Help : public test::WindowTest
{
protected:
    // The body runs after engine and installed are built, so the window and the timers it makes
    // run on virtual time.
    Help()
    {
        window = std::make_unique<TfrmMain>(Options());
        window->show();
        window->activateWindow();
        dialogTimer.setSingleShot(true);
    }

    // Runs the action on the help once an event loop shows it and it is active; the action must
    // close it. Whether it ran is in `met`.
    void WhenShown(std::function<void(TdlgHelp &help)> action)
    {
        // Only sets the timer up and returns: the test must then do what opens the help, and the
        // action runs inside that call. The timer holds a copy of the action, but whatever the
        // action captures by reference must still exist when it runs.
        met = false;
        tries = 0;
        // Drops the action of an earlier call. Without this, a test that opens the help twice
        // would run both actions on the second help.
        QObject::disconnect(&dialogTimer, nullptr, nullptr, nullptr);
        QObject::connect(&dialogTimer, &QTimer::timeout, [this, action] {
            auto *help = qobject_cast<TdlgHelp *>(QApplication::activeModalWidget());
            // The timer may fire before the help is up, so it looks again on a later pass of the
            // event loop. The hundredth look that finds nothing is the last: met stays false, and
            // the test's own check of it reports the failure.
            if (!help) {
                // Not yet: the events before it are still being handled.
                if (++tries < 100)
                    dialogTimer.start(0);
                return;
            }
            help->activateWindow();
            // Adds a failure but goes on, because the action is what closes the help; returning
            // here would leave the help's event loop running and hang the test.
            if (!QTest::qWaitForWindowActive(help))
                ADD_FAILURE() << "the help never became active";
            met = true;
            action(*help);
            // An action that forgets to close the help would leave the opening call waiting for
            // ever. Rejecting the help lets the test end with a failure instead of a hang.
            if (help->isVisible()) {
                ADD_FAILURE() << "the help is still open";
                help->reject();
            }
        });
        // This is a real Qt timer, not one on the engine, so it fires in the help's event loop
        // although virtual time stands still there.
        dialogTimer.start(0);
    }

    const TGameGlass &Glass() const { return *window->Session().Glass(0); }

    ManualTimerEngine engine;
    // Declared after engine, which it refers to, so it is built second and destroyed first.
    ScopedTimerEngine installed{engine};
    QTimer dialogTimer;
    bool met = false;
    int tries = 0;
};

TEST_F(Help, F1DuringPlayShowsTheHelpOverThePausedGame)
{
    Click("btnOnePlayer");
    engine.Advance(1000);
    const QString time = window->Player(0).TimeLabel->text();
    // Set up before the key press, since Tap returns only when the help has been closed. The
    // checks inside therefore see the game as it is while the help is open.
    WhenShown([&](TdlgHelp &help) {
        EXPECT_EQ(help.parentWidget(), window.get());
        EXPECT_EQ(window->Session().PlayState(), psPaused);
        EXPECT_EQ(Glass().GameState, gsPaused);
        EXPECT_TRUE(Find<QWidget>("pnlPause")->isVisible());
        EXPECT_TRUE(Find<QWidget>("pnlPlayer1")->isVisible()) << "the game stays in view";
        QTest::keyClick(&help, Qt::Key_F1);
    });
    Tap(Qt::Key_F1);
    // Without this the checks in the action could be skipped unnoticed, as they run only if the
    // help appears.
    ASSERT_TRUE(met);

    EXPECT_EQ(window->Session().PlayState(), psPaused) << "closing the help does not resume";
    EXPECT_EQ(Glass().GameState, gsPaused);
    EXPECT_TRUE(Find<QWidget>("pnlPause")->isVisible());
    // Five seconds of virtual time would move the label if the game still ran; an equal text shows
    // that the clock really stands, whatever the states say.
    engine.Advance(5000);
    EXPECT_EQ(window->Player(0).TimeLabel->text(), time);
    Tap(Qt::Key_P);
    EXPECT_EQ(window->Session().PlayState(), psPlaying);
    EXPECT_EQ(Glass().GameState, gsRunning);
}

// However the help is closed, the game stays paused; Escape in the help does not reach the
// game and open the menu.
struct Closing
{
    const char *how;
    std::function<void(TdlgHelp &help)> close;
};

// Lets GoogleTest print a failing case by its name, such as Escape; without it the parameter would
// be shown as raw bytes.
std::ostream &operator<<(std::ostream &out, const Closing &closing)
{
    return out << closing.how;
}

class ClosingTheHelp : public Help, public testing::WithParamInterface<Closing>
{
};

TEST_P(ClosingTheHelp, LeavesTheGamePaused)
{
    Click("btnTwoPlayers");
    WhenShown([](TdlgHelp &help) { GetParam().close(help); });
    Tap(Qt::Key_F1);
    ASSERT_TRUE(met);
    EXPECT_EQ(window->Session().PlayState(), psPaused);
    EXPECT_FALSE(Find<QWidget>("pnlMenu")->isVisible());
    EXPECT_TRUE(window->KeysBound());
    // A two-player game has a state in each glass besides the state of the session, so both
    // glasses are checked.
    for (int player = 0; player < MaxPlayers; ++player)
        EXPECT_EQ(window->Session().Glass(player)->GameState, gsPaused);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay,
    ClosingTheHelp,
    testing::Values(Closing{"F1", [](TdlgHelp &h) { QTest::keyClick(&h, Qt::Key_F1); }},
                    Closing{"Escape", [](TdlgHelp &h) { QTest::keyClick(&h, Qt::Key_Escape); }},
                    Closing{"Close", [](TdlgHelp &h) { h.btnCloseHelp->click(); }}));

TEST_F(Help, QuestionMarkBesideTheFlagsShowsTheHelpAtTheMenu)
{
    TImage *mark = Find<TImage>("imgHelp");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->parentWidget(), Find<QWidget>("pnlMenu"));
    EXPECT_EQ(mark->size(), Find<TImage>("imgRus")->size());
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(mark->toolTip(), "Справка (F1)");
    EXPECT_FALSE(mark->Picture()->IsNull());
    for (const TImage *flag : {Find<TImage>("imgRus"), Find<TImage>("imgEnglish")}) {
        // geometry() is in the coordinates of the parent, so these comparisons need the mark and
        // the flags on the same panel.
        EXPECT_FALSE(mark->geometry().intersects(flag->geometry()));
        // QRect::right() is the last pixel inside, hence the + 1 for the edge. A mark at x 100 and
        // 20 wide has right() 119 and its edge at 120, so a flag at x 130 is 10 away and passes,
        // while one at 133 is 13 away and fails.
        EXPECT_LE(std::abs(mark->geometry().right() + 1 - flag->x()), 12) << "beside the flags";
    }

    WhenShown([&](TdlgHelp &help) {
        EXPECT_EQ(window->Session().PlayState(), psMenu);
        help.btnCloseHelp->click();
    });
    QTest::mouseClick(mark, Qt::LeftButton);
    ASSERT_TRUE(met);
    EXPECT_TRUE(Find<QWidget>("pnlMenu")->isVisible());

    // The main window need not be active again once the help has closed, and F1 is sent to it
    // next, so activation is asked for and awaited.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get())) << "shortcuts reach active windows";
    WhenShown([](TdlgHelp &help) { QTest::keyClick(&help, Qt::Key_Escape); });
    Tap(Qt::Key_F1);
    EXPECT_TRUE(met) << "F1 at the menu";
    EXPECT_TRUE(Find<QWidget>("pnlMenu")->isVisible());
    EXPECT_EQ(window->Session().PlayState(), psMenu);
}

TEST_F(Help, TextsFollowTheLanguage)
{
    const std::vector<test::ControlText> texts{
        {"dlgHelp", "Справка", "Help"},
        {"lblHelpTitle", "Как играть", "How to Play"},
        {"lblHelpPlayer1", "Игрок 1 (правый стакан)", "Player 1 (right glass)"},
        {"lblHelpPlayer2", "Игрок 2 (левый стакан)", "Player 2 (left glass)"},
        {"lblHelpLeft1", "Стрелка влево, Home, Num 4, Num 7", "Left arrow, Home, Num 4, Num 7"},
        {"lblHelpTurnCounterClockwise",
         "Повернуть против часовой стрелки",
         "Turn counter-clockwise"},
        // The key left of 1 as the layout labels it; offscreen, a US keyboard's.
        {"lblHelpDrop2", "Ctrl, X, Z, `", "Ctrl, X, Z, `"},
        {"lblHelpPause", "P — пауза и продолжение игры", "P — pause and resume"},
        {"lblHelpMute", "M — выключить и включить звук", "M — sound off and on"},
        {"lblHelpSettings", "F2 — настройки", "F2 — the settings"},
        {"lblHelpWindow",
         "F11 — во весь экран; Ctrl+Плюс, Ctrl+Минус и Ctrl+0 — масштаб; Ctrl+F — вписать игру "
         "в окно",
         "F11 — full screen; Ctrl+Plus, Ctrl+Minus and Ctrl+0 — the zoom; Ctrl+F — fit the game "
         "to the window"},
        {"lblHelpNewGame",
         "Ctrl+N — новая игра с теми же игроками, типом и уровнем",
         "Ctrl+N — a new game with the same players, type and level"},
        {"lblHelpGameOver",
         "Стрелка на картинке конца игры — в меню; в игре вдвоём — новая игра в этом стакане, "
         "пока другой ещё играет",
         "The arrow on the game-over picture — back to the menu; with two players, a new game in "
         "that glass while the other still plays"},
        {"btnCloseHelp", "Закрыть", "Close"},
    };
    // Russian comes twice, so the texts are also checked on the way back from English, where a
    // text set only once would stay English.
    for (const bool english : {false, true, false}) {
        ChooseLanguage(english);
        SCOPED_TRACE(english ? "English" : "Russian");
        EXPECT_EQ(Find<TImage>("imgHelp")->toolTip(), english ? "Help (F1)" : "Справка (F1)");
        WhenShown([&](TdlgHelp &help) {
            test::ExpectTexts(help, texts, english);
            // M is told among the keys of both players, after P.
            EXPECT_GT(help.lblHelpMute->y(), help.lblHelpPause->y());
            EXPECT_LT(help.lblHelpMute->y(), help.lblHelpMenu->y());
            // Every text has words in the language, and none is cut.
            for (const QLabel *label : help.findChildren<QLabel *>()) {
                SCOPED_TRACE(label->objectName().toStdString());
                EXPECT_FALSE(label->text().isEmpty());
                EXPECT_TRUE(help.rect().contains(label->geometry()));
                EXPECT_TRUE(test::LabelFits(*label));
            }
            help.btnCloseHelp->click();
        });
        QTest::mouseClick(Find<TImage>("imgHelp"), Qt::LeftButton);
        ASSERT_TRUE(met);
    }
}

// A player who chose other keys in the settings reads them in the help, and the other player
// the game's own.
TEST_F(Help, ShowsTheKeysAPlayerChose)
{
    TKeyTable table = TKeyTable::Defaults();
    // Player indexes count from 0, so the 1 here is player 2. All slots are emptied, so no default
    // key is left in the expected texts; Left gets two keys below, and Drop gets none, to show the
    // dash.
    for (int slot = 0; slot < TKeyTable::Slots; ++slot) {
        table.Clear({1, TCommand::Left, slot});
        table.Clear({1, TCommand::Drop, slot});
    }
    ASSERT_EQ(table.Set({1, TCommand::Left, 0}, 'J'), TKeyTable::TSetResult::Set);
    ASSERT_EQ(table.Set({1, TCommand::Left, 1}, vk::Back), TKeyTable::TSetResult::Set);
    // Right was not cleared: D and E stay in the slots before this one, so Tab comes third in the
    // text expected below.
    ASSERT_EQ(table.Set({1, TCommand::Right, 2}, vk::Tab), TKeyTable::TSetResult::Set);
    ASSERT_TRUE(StoreBindings(settings, table.Bindings()));
    // The bindings are stored first and the window made afterwards, so that it starts with the
    // chosen keys; the window from the constructor was made before they were stored. The new
    // window is complete before the assignment destroys the old one.
    window = std::make_unique<TfrmMain>(Options());
    window->show();
    window->activateWindow();

    for (const bool english : {false, true}) {
        ChooseLanguage(english);
        SCOPED_TRACE(english ? "English" : "Russian");
        WhenShown([&](TdlgHelp &help) {
            const auto command = [](TCommand c) { return static_cast<std::size_t>(c); };
            EXPECT_EQ(help.lblHelpKeys2[command(TCommand::Left)]->text(), "J, Backspace");
            EXPECT_EQ(help.lblHelpKeys2[command(TCommand::Right)]->text(), "D, E, Tab");
            EXPECT_EQ(help.lblHelpKeys2[command(TCommand::Drop)]->text(), "—")
                << "a command with no key says so";
            EXPECT_EQ(help.lblHelpKeys1[command(TCommand::Left)]->text(),
                      english ? "Left arrow, Home, Num 4, Num 7"
                              : "Стрелка влево, Home, Num 4, Num 7");
            for (const QLabel *label : help.lblHelpKeys2)
                EXPECT_TRUE(test::LabelFits(*label)) << label->objectName().toStdString();
            help.btnCloseHelp->click();
        });
        QTest::mouseClick(Find<TImage>("imgHelp"), Qt::LeftButton);
        ASSERT_TRUE(met);
    }
}

// The help names every key the keys page shows, in its order and by the page's names, and the
// players as the page does; for the game's own keys and for keys a player chose.
TEST_F(Help, ShowsTheKeysAsTheKeysPageShowsThem)
{
    using TShownKeys = std::array<std::array<QString, CommandCount>, MaxPlayers>;
    // Filled from the settings dialog and read by the action on the help, indexed by player and
    // then by command. The lambdas hold it by reference, so they may run only while this test body
    // does.
    TShownKeys onPage;
    std::array<QString, MaxPlayers> pagePlayers;
    TMainWindowOptions options = Options();
    // Takes the place of running the dialog: it reads the page as built for the current keys and
    // language, changes nothing, and returns Rejected as a cancelled dialog would.
    options.RunSettingsDialog = [&](TdlgSettings &dialog) {
        auto *keys = dynamic_cast<TKeysPage *>(dialog.Page(0));
        // EXPECT with a return of its own, because ASSERT_NE returns without a value and this
        // lambda must return an int.
        EXPECT_NE(keys, nullptr);
        if (!keys)
            return int(QDialog::Rejected);
        for (int player = 0; player < MaxPlayers; ++player) {
            pagePlayers[player] = dialog
                                      .findChild<QGroupBox *>(
                                          QStringLiteral("grpKeys%1").arg(player + 1))
                                      ->title();
            for (int command = 0; command < CommandCount; ++command) {
                QStringList names;
                for (int slot = 0; slot < TKeyTable::Slots; ++slot) {
                    // A key the page shows twice (the keypad's 5 with Num Lock on and off)
                    // is named once in the help.
                    const QString name = keys->Button({player, TCommand(command), slot})->text();
                    if (!name.isEmpty() && !names.contains(name))
                        names << name;
                }
                onPage[player][command] = names.join(QStringLiteral(", "));
            }
        }
        return int(QDialog::Rejected);
    };
    TKeyTable chosen = TKeyTable::Defaults();
    ASSERT_EQ(chosen.Set({1, TCommand::Right, 2}, vk::Next), TKeyTable::TSetResult::Set);
    ASSERT_EQ(chosen.Set({1, TCommand::Left, 2}, vk::Delete), TKeyTable::TSetResult::Set);
    for (const TKeyTable &table : {TKeyTable::Defaults(), chosen}) {
        ASSERT_TRUE(StoreBindings(settings, table.Bindings()));
        window = std::make_unique<TfrmMain>(options);
        window->show();
        window->activateWindow();
        for (const bool english : {false, true}) {
            ChooseLanguage(english);
            SCOPED_TRACE(english ? "English" : "Russian");
            // Emptied for each round: if the settings did not open, the texts of the round before
            // must not pass for this one's.
            onPage = {};
            // Has to come before the help is opened, since this click fills onPage and
            // pagePlayers.
            Click("btnSettings");
            WhenShown([&](TdlgHelp &help) {
                for (int player = 0; player < MaxPlayers; ++player) {
                    const auto &labels = player == 0 ? help.lblHelpKeys1 : help.lblHelpKeys2;
                    EXPECT_EQ((player == 0 ? help.lblHelpPlayer1 : help.lblHelpPlayer2)->text(),
                              pagePlayers[player]);
                    for (int command = 0; command < CommandCount; ++command) {
                        // Two empty texts would compare equal, so a page that was not read is
                        // caught here.
                        EXPECT_FALSE(onPage[player][command].isEmpty());
                        EXPECT_EQ(labels[command]->text(), onPage[player][command])
                            << "player " << player + 1 << ", command " << command;
                    }
                }
                help.btnCloseHelp->click();
            });
            QTest::mouseClick(Find<TImage>("imgHelp"), Qt::LeftButton);
            ASSERT_TRUE(met);
        }
    }
}

TEST_F(Help, PauseHintShowsUnderThePausePicture)
{
    Click("btnOnePlayer");
    EXPECT_FALSE(Find<QLabel>("lblPauseHint")->isVisible());
    for (const bool english : {false, true}) {
        ChooseLanguage(english);
        Tap(Qt::Key_P);
        ASSERT_EQ(window->Session().PlayState(), psPaused);
        QLabel *hint = Find<QLabel>("lblPauseHint");
        EXPECT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->text(), english ? "P — continue" : "P — продолжить");
        EXPECT_EQ(hint->parentWidget(), Find<QWidget>("pnlPause"));
        // bottom() is the last row of the picture, so + 1 is the first free one: a picture that
        // ends at row 99 lets the hint start at 100.
        EXPECT_GE(hint->y(), Find<TImage>("imgPause")->geometry().bottom() + 1)
            << "under the picture";
        EXPECT_TRUE(Find<QWidget>("pnlPause")->rect().contains(hint->geometry()));
        EXPECT_TRUE(test::LabelFits(*hint));
        const auto centre = [this](const char *name) {
            const QWidget *control = Find<QWidget>(name);
            return control->mapTo(window.get(), control->rect().center());
        };
        // manhattanLength() adds the distances across and down, so 1 and 1 pass while 2 and 1
        // fail; the margin leaves room for centres rounded to whole pixels.
        EXPECT_LE((centre("pnlPause") - centre("pbxDrawing1")).manhattanLength(), 2)
            << "the panel stays in the middle of the glass";
        // Resumes, so the next language starts from play again and its P pauses.
        Tap(Qt::Key_P);
        EXPECT_FALSE(hint->isVisible());
    }
}

} // namespace
} // namespace zorblet
