// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../label_fits.h"
#include "../lived_in_folder.h"
#include "../small_disk.h"
#include "window_fixture.h"

#include "app/game_checkpoint.h"
#include "app/trismain.h"

#include "model/records.h"
#include "model/saved_game.h"
#include "platform/core/message.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/qt/qt_strings.h"
#include "platform/qt/quit_request.h"
#include "ui/NameEdit.h"
#include "ui/Wall.h"
#include "ui/paint_box.h"
#include "ui/radio_group.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>

#include <sys/stat.h>

namespace zorblet {
namespace {

using ::testing::HasSubstr;

// The main window on virtual time, every figure a square unless a test scripts others, every
// file dialog answered by the test.
class Play : public test::WindowTest
{
protected:
    // A scripted queue decides the figures: numbers put into kinds are handed out front first, and
    // 6 comes back once it is empty. With kinds holding 1 and 3, the source gives 1, 3, 6, 6 and
    // so on. A virtual call made while this constructor runs reaches Play's own OpenOptions, even
    // when a derived fixture is being built.
    Play()
        : random([this] {
            if (kinds.empty())
                return 6u;
            const int kind = kinds.front();
            kinds.pop_front();
            return static_cast<std::uint32_t>(kind);
        })
    {
        Open();
    }
    // The window belongs to the base class, which is destroyed after this class's members.
    // Dropping it here takes it down while the timer engine, the random source and the dialog
    // lists that its callbacks use are still alive.
    ~Play() override { window.reset(); }

    // The dialog callback keeps the request for the test to look at and answers with whatever
    // chosenFile holds at that moment. A test can therefore change the answer between two clicks
    // without opening the window again.
    TMainWindowOptions OpenOptions() override
    {
        TMainWindowOptions options = Options();
        options.RunFileDialog = [this](const TFileDialogRequest &request) {
            dialogs.push_back(request);
            return chosenFile;
        };
        return options;
    }

    // Declaration order matters here: the engine must exist before it is installed, and kinds
    // before the random source that reads it. Destruction runs the other way round, so the users
    // go before what they use.
    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    std::deque<int> kinds;
    ScopedRandomSource random;
    QString chosenFile;
    std::vector<TFileDialogRequest> dialogs;
};

TEST_F(Play, OnePlayerGameStartsFromTheMenu)
{
    // Item 1 of the level group is the one the glass must report below as glNormal. The type group
    // is left alone.
    Choose("radLevel", 1);
    Click("btnOnePlayer");
    EXPECT_EQ(window->Session().PlayState(), psPlaying);
    EXPECT_EQ(window->Session().PlayerCount(), 1);
    EXPECT_TRUE(window->KeysBound());
    EXPECT_FALSE(Shows("pnlMenu"));
    EXPECT_TRUE(Shows("pnlPlayer1"));
    EXPECT_FALSE(Shows("pnlPlayer2"));
    EXPECT_EQ(Glass(0).GameLevel, glNormal) << "the level chosen on the menu";
    EXPECT_EQ(window->Player(0).Name, "Игрок");
    const TPlayer &player = window->Player(0);
    EXPECT_EQ(player.ScoreLabel->text(), "0");
    EXPECT_EQ(player.TimeLabel->text(), "0:00");
    EXPECT_EQ(player.DelayLabel->text(), "400");
    // Virtual time: three seconds of play pass at once, so the label must have moved from 0:00 to
    // 0:03 without the test waiting.
    engine.Advance(3000);
    EXPECT_EQ(player.TimeLabel->text(), "0:03");
}

TEST_F(Play, ContinueAndSaveAreGreyedOutWhileTheyHaveNothingToActOn)
{
    // Both buttons are checked together, since the states differ: a finished game can still be
    // looked at through Continue but can no longer be saved.
    const auto expectLive = [this](bool continueLive, bool saveLive) {
        EXPECT_EQ(Find<QPushButton>("btnContinueGame")->isEnabled(), continueLive);
        EXPECT_EQ(Find<QPushButton>("btnSave")->isEnabled(), saveLive);
    };
    {
        SCOPED_TRACE("no game yet");
        expectLive(false, false);
        Tap(Qt::Key_Escape); // Escape at the menu clicks Continue: still nothing
        EXPECT_TRUE(Shows("pnlMenu"));
        EXPECT_TRUE(dialogs.empty());
    }
    Click("btnOnePlayer");
    Tap(Qt::Key_Escape);
    {
        SCOPED_TRACE("a game in play");
        expectLive(true, true);
        chosenFile = Path("stages.zsg");
        Click("btnSave");
        EXPECT_EQ(window->GameFileName(), chosenFile);
    }
    Click("btnContinueGame");
    EndGame(0, 0);
    Tap(Qt::Key_Escape);
    {
        SCOPED_TRACE("the game over");
        ASSERT_TRUE(Shows("pnlMenu"));
        expectLive(true, false);
        Click("btnContinueGame"); // back to its game-over picture
        EXPECT_TRUE(Shows("pnlGameOver1"));
        Tap(Qt::Key_Escape);
    }
    // chosenFile still names stages.zsg, saved while the game was in play. Loading it replaces the
    // finished game with an active one, which is why Save comes alive again.
    Click("btnLoad");
    {
        SCOPED_TRACE("a game loaded");
        expectLive(true, true);
    }
    // The close writes the kept game, and the reset then destroys the window. Both are needed: a
    // reset without a close stands for a killed program elsewhere in these tests and would not
    // store the current state.
    window->close();
    window.reset();
    Open();
    {
        SCOPED_TRACE("the game kept at the last exit");
        expectLive(true, true);
    }
    // This game is over before the window closes, so the close has nothing to keep and the next
    // start must grey out both buttons.
    Click("btnOnePlayer");
    EndGame(0, 0);
    window->close();
    window.reset();
    Open();
    {
        SCOPED_TRACE("started again with no game kept");
        expectLive(false, false);
    }
}

// Ctrl+N as the keyboard sends it to the window.
void PressNewGame(QWidget &window)
{
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
}

TEST_F(Play, CtrlNStartsAGameLikeTheLastOneAskingFirstAboutOneInProgress)
{
    std::vector<MessageResult> answers;
    // Each message takes the front answer and removes it, and with the list used up the reply is
    // Ok. Setting answers to a single No therefore answers one question.
    answerMessage = [&answers](const MessageRequest &) {
        const MessageResult answer = answers.empty() ? MessageResult::Ok : answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        return answer;
    };
    const std::string question = "Начать новую игру с теми же игроками, типом и уровнем? "
                                 "Текущая игра закончится.";
    Choose("radType", 1);
    Choose("radLevel", 2);
    {
        SCOPED_TRACE("at the menu with no game yet: one player at the menu's choice");
        PressNewGame(*window);
        EXPECT_TRUE(shown.empty()) << "nothing to lose, nothing asked";
        EXPECT_FALSE(Shows("pnlMenu"));
        EXPECT_EQ(window->Session().PlayState(), psPlaying);
        EXPECT_EQ(window->Session().PlayerCount(), 1);
        EXPECT_EQ(Glass(0).GameType, gtModern);
        EXPECT_EQ(Glass(0).GameLevel, glHard);
        EXPECT_TRUE(window->KeysBound());
    }
    Tap(Qt::Key_Escape);
    // The type goes back to 0 while the level stays at 2 from above. The two-player game is thus
    // classic and hard, a mix that differs from the first game, so the checks after Yes can tell
    // which game was copied.
    Choose("radType", 0);
    Click("btnTwoPlayers");
    // A score set by hand marks this very game: it must still be 900 after No and 0 after Yes.
    Glass(0).Score = 900;
    {
        SCOPED_TRACE("in a game, answered no");
        answers = {MessageResult::No};
        PressNewGame(*window);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Text, question);
        EXPECT_EQ(shown[0].Caption, "ЗОРБЛЕТ");
        EXPECT_EQ(shown[0].Buttons, MessageButtons::YesNo);
        EXPECT_EQ(Glass(0).Score, 900) << "the game goes on";
        EXPECT_EQ(window->Session().PlayState(), psPaused) << "waiting for P, as after the help";
        EXPECT_TRUE(Shows("pnlPause"));
        Tap(Qt::Key_P);
        EXPECT_EQ(window->Session().PlayState(), psPlaying);
    }
    {
        SCOPED_TRACE("in a game, answered yes");
        answers = {MessageResult::Yes};
        shown.clear();
        PressNewGame(*window);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Text, question);
        EXPECT_EQ(Glass(0).Score, 0) << "a new game";
        EXPECT_EQ(window->Session().PlayerCount(), 2);
        EXPECT_EQ(Glass(1).GameType, gtClassic) << "the type of the game in play";
        EXPECT_EQ(Glass(1).GameLevel, glHard);
        EXPECT_EQ(window->Session().PlayState(), psPlaying);
        EXPECT_FALSE(Shows("pnlPause"));
        EXPECT_TRUE(window->KeysBound());
    }
    // Player 2's glass carries the mark this time. Seeing it fall to 0 after Yes shows that the
    // second player was started anew as well.
    Glass(1).Score = 80;
    Tap(Qt::Key_Escape);
    ChooseLanguage(true);
    {
        SCOPED_TRACE("at the menu with a game to continue, in English");
        answers = {MessageResult::No};
        shown.clear();
        PressNewGame(*window);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Text,
                  "Start a new game with the same players, type and level? "
                  "The game in play will end.");
        EXPECT_EQ(shown[0].Caption, "ZORBLET");
        EXPECT_TRUE(Shows("pnlMenu"));
        answers = {MessageResult::Yes};
        PressNewGame(*window);
        EXPECT_FALSE(Shows("pnlMenu"));
        EXPECT_EQ(Glass(1).Score, 0);
        EXPECT_EQ(window->Session().PlayState(), psPlaying);
    }
}

// Two states without a game to lose are tried: the game-over picture, and the tables opened from
// the menu after a game has ended. In both, the key must clear whatever panel is up and start
// playing without a question.
TEST_F(Play, CtrlNAfterTheGameOverOrOverTheTablesStartsAtOnce)
{
    Click("btnOnePlayer");
    EndGame(0, 0);
    ASSERT_TRUE(Shows("pnlGameOver1"));
    PressNewGame(*window);
    EXPECT_TRUE(shown.empty()) << "the game is over: nothing asked";
    EXPECT_FALSE(Shows("pnlGameOver1"));
    EXPECT_EQ(Glass(0).GameState, gsRunning);
    EXPECT_EQ(window->Session().PlayState(), psPlaying);

    Tap(Qt::Key_Escape);
    EndGame(0, 0);
    Click("btnHallOfFame");
    ASSERT_TRUE(Shows("pnlHighScores"));
    PressNewGame(*window);
    EXPECT_FALSE(Shows("pnlHighScores"));
    EXPECT_FALSE(Shows("pnlMenu"));
    EXPECT_TRUE(Shows("pnlPlayer1"));
    EXPECT_EQ(window->Session().PlayState(), psPlaying);
}

TEST_F(Play, ASteeredFigureIsShownAtOnce)
{
    Click("btnOnePlayer");
    const TPaintBox &box = *window->Player(0).GlassBox;
    // This local count hides the fixture's list of messages, which has the same name, for the rest
    // of the test.
    const int shown = box.ShowCount();
    const QImage before = box.Shown().toImage();
    // No virtual time passes between the press and the checks, so a fall step cannot be what
    // repainted the box. The count proves that there was one new picture, and the image that it
    // differs from the old one.
    Press(Qt::Key_Left);
    EXPECT_EQ(box.ShowCount(), shown + 1) << "no waiting for the next fall step";
    EXPECT_NE(box.Shown().toImage(), before);
}

TEST_F(Play, BothPlayersHeldKeysRepeatAtOnce)
{
    Click("btnTwoPlayers");
    // Both figures are put at column 6, which leaves room for three steps to the left without
    // meeting the wall.
    Falling(0).MoveTo(6, 10);
    Falling(1).MoveTo(6, 10);
    Press(Qt::Key_Left); // player 1 left, held
    Press(Qt::Key_A);    // player 2 left, held
    EXPECT_EQ(Falling(0).X, 5);
    EXPECT_EQ(Falling(1).X, 5);
    // The press itself moved each figure from 6 to 5. The first repeat comes after 160 ms and the
    // next one 80 ms later, which gives 4 and then 3. Both keys are down together, so this also
    // shows that one player's key does not stop the other's repeat.
    engine.Advance(160 + 80); // the first repeat and one more
    EXPECT_EQ(Falling(0).X, 3);
    EXPECT_EQ(Falling(1).X, 3);
}

TEST_F(Play, KeyEventsOfTheWindowSteerOnlyWhileAGameIsShown)
{
    EXPECT_FALSE(window->KeysBound()) << "the menu has the keys";
    Click("btnOnePlayer");
    // The start column is read rather than assumed, so the test compares movement only and does
    // not depend on where a figure appears.
    const int x = Falling(0).X;
    // Whichever control has the focus.
    QTest::keyClick(Find<QWidget>("btnOnePlayer"), Qt::Key_Right);
    EXPECT_EQ(Falling(0).X, x + 1);

    Tap(Qt::Key_Escape);
    EXPECT_FALSE(window->KeysBound());
    Tap(Qt::Key_Left); // moves the focus through the menu, not the figure
    Click("btnContinueGame");
    // One step right was made in play and none at the menu, so the Left tapped there must have
    // left the figure where it was.
    EXPECT_EQ(Falling(0).X, x + 1);
}

TEST_F(Play, HeldPPausesOnceAndTheNextPressResumes)
{
    Click("btnOnePlayer");
    Press(Qt::Key_P);
    EXPECT_EQ(window->Session().PlayState(), psPaused);
    EXPECT_TRUE(Shows("pnlPause"));
    engine.Advance(2000); // a held P does not repeat
    EXPECT_EQ(window->Session().PlayState(), psPaused);
    // The key has to come up before the next press counts as a new one, which is what turns the
    // pause off.
    Release(Qt::Key_P);
    Press(Qt::Key_P);
    EXPECT_EQ(window->Session().PlayState(), psPlaying);
    EXPECT_FALSE(Shows("pnlPause"));
}

TEST_F(Play, LeavingTheProgramPausesUntilP)
{
    Click("btnOnePlayer");
    // The application's own signal is emitted by hand, so the test needs no real change of focus.
    // Active is sent first to show that it neither pauses nor disturbs a running game.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(window->Session().PlayState(), psPlaying) << "coming back changes nothing";
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(window->Session().PlayState(), psPaused);
    EXPECT_TRUE(Shows("pnlPause"));
}

TEST_F(Play, MinimisingPausesTheGameAndShowsThePausePicture)
{
    Click("btnOnePlayer");
    // A change of window state that is not minimising goes first, so that the pause seen
    // afterwards cannot come from just any state change.
    window->setWindowState(Qt::WindowMaximized);
    EXPECT_EQ(window->Session().PlayState(), psPlaying) << "only minimising pauses";
    window->setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(window->Session().PlayState(), psPaused);
    EXPECT_TRUE(Shows("pnlPause"));
}

TEST_F(Play, EscapeGoesToTheMenuAndContinueResumes)
{
    Click("btnOnePlayer");
    // The game is paused before Escape on purpose: Continue must lead straight to play and not
    // back into the pause that was in force when the menu opened.
    Tap(Qt::Key_P);
    Tap(Qt::Key_Escape);
    EXPECT_EQ(window->Session().PlayState(), psMenu);
    EXPECT_FALSE(window->KeysBound());
    EXPECT_TRUE(Shows("pnlMenu"));
    EXPECT_FALSE(Shows("pnlPause"));
    EXPECT_FALSE(Shows("pnlPlayer1"));

    Click("btnContinueGame");
    EXPECT_EQ(window->Session().PlayState(), psPlaying);
    EXPECT_TRUE(window->KeysBound());
    EXPECT_TRUE(Shows("pnlPlayer1"));
    EXPECT_FALSE(Shows("pnlMenu"));
}

// Ends a player's game at once: the start place filled, the falling figure lands in the top
// zone at the next step.
void Overflow(TGameGlass &glass)
{
    // Filling the cells does not end the game by itself. The next fall step has to run, so callers
    // advance the engine after this, by 500 ms in these tests.
    glass.SetCell(4, 2, 1);
    glass.SetCell(5, 2, 1);
}

// Key events of a player at the keyboard, to the control that has the focus: a press (marked
// as auto-repeat for the X server's repeat of a held key) or a release.
void KeyTo(QWidget *to, QEvent::Type type, Qt::Key key, bool autoRepeat = false)
{
    // A typed space carries its character in the event as well as its key code. The other keys
    // sent here are arrows and Escape and get an empty text.
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
    QApplication::sendEvent(to, &event);
}

// A held key reaches the program as pairs of release and press, both marked as auto-repeat. Code
// that looks at the release alone would take the key as let go. Both events go to the same
// control, even if the first moves the focus.
void RepeatTo(QWidget *to, Qt::Key key)
{
    KeyTo(to, QEvent::KeyRelease, key, true);
    KeyTo(to, QEvent::KeyPress, key, true);
}

TEST_F(Play, KeysHeldFromTheGameActAtTheMenuOnlyOnceReleased)
{
    window->show();
    // The focus is asked for again at each use, because the keys under test are able to move it.
    const auto focused = [this] { return window->focusWidget(); };
    Click("btnOnePlayer");
    // Right and Space go down in the game and stay down. Escape then switches to the menu, and its
    // own release follows, which leaves two keys held over a panel that never saw them pressed.
    KeyTo(focused(), QEvent::KeyPress, Qt::Key_Right);
    KeyTo(focused(), QEvent::KeyPress, Qt::Key_Space);
    KeyTo(focused(), QEvent::KeyPress, Qt::Key_Escape);
    ASSERT_EQ(window->Session().PlayState(), psMenu);
    ASSERT_EQ(focused(), Find<QWidget>("btnContinueGame"));
    KeyTo(focused(), QEvent::KeyRelease, Qt::Key_Escape);

    // Held on, an arrow would walk the focus to the game type and change it, Space would
    // press the focused button.
    for (int i = 0; i < 8; ++i) {
        RepeatTo(focused(), Qt::Key_Right);
        RepeatTo(focused(), Qt::Key_Space);
    }
    EXPECT_EQ(focused(), Find<QWidget>("btnContinueGame"));
    EXPECT_EQ(Find<TRadioGroup>("radType")->ItemIndex(), 0);
    EXPECT_EQ(Find<TRadioGroup>("radLevel")->ItemIndex(), 0);
    EXPECT_EQ(window->Session().PlayState(), psMenu);
    // These are true releases, without the auto-repeat mark. They end the hold, so the same keys
    // must work from the next press on.
    KeyTo(focused(), QEvent::KeyRelease, Qt::Key_Right);
    KeyTo(focused(), QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(window->Session().PlayState(), psMenu)
        << "the release of a held Space presses nothing";

    // Pressed anew, they work.
    KeyTo(focused(), QEvent::KeyPress, Qt::Key_Right);
    KeyTo(focused(), QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_EQ(focused(), Find<QWidget>("btnSave"));
    // Left brings the focus back from Save to Continue, so that the Space below resumes the game
    // and does not start a save.
    KeyTo(focused(), QEvent::KeyPress, Qt::Key_Left);
    KeyTo(focused(), QEvent::KeyRelease, Qt::Key_Left);
    KeyTo(focused(), QEvent::KeyPress, Qt::Key_Space);
    KeyTo(focused(), QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(window->Session().PlayState(), psPlaying);
}

TEST_F(Play, OnePlayerGameOverThatDoesNotQualifyWaitsForAClickToTheMenu)
{
    // The table is filled to its full TopListSize with scores of 100, which leaves no place for a
    // game that ends at its first figures. Entry [0][0] is the table this game is measured
    // against, as nothing was chosen on the menu.
    TTopPlayer best;
    best.Score = 100;
    for (int i = 0; i < TopListSize; ++i)
        window->Session().TopLists()[0][0].Add(best);
    Click("btnOnePlayer");
    Overflow(Glass(0));
    engine.Advance(500);
    ASSERT_EQ(window->Session().GameStage(), gmFinished);
    EXPECT_TRUE(Shows("pnlGameOver1"));
    EXPECT_FALSE(Shows("pnlMenu"));
    Click("imgGameOver1");
    EXPECT_TRUE(Shows("pnlMenu"));
    EXPECT_FALSE(Shows("pnlPlayer1"));
}

TEST_F(Play, TwoPlayersOneOverRestartsAtAClickWhileTheOtherPlays)
{
    Click("btnTwoPlayers");
    Overflow(Glass(1));
    // One fall step ends player 2's game. Player 1's glass was not touched, so the click on the
    // picture must restart one glass and not go to the menu, as it does in a one-player game.
    engine.Advance(500);
    ASSERT_EQ(Glass(1).GameState, gsStopped);
    EXPECT_TRUE(Shows("pnlGameOver2"));
    EXPECT_FALSE(Shows("pnlGameOver1"));
    Click("imgGameOver2");
    EXPECT_EQ(Glass(1).GameState, gsRunning);
    EXPECT_FALSE(Shows("pnlGameOver2"));
}

TEST_F(Play, SavingAsksOnceThenWritesTheSameFile)
{
    Click("btnSave");
    EXPECT_TRUE(dialogs.empty()) << "no game, nothing to save";
    Click("btnOnePlayer");
    Tap(Qt::Key_Escape);
    chosenFile = Path("first.zsg");
    Click("btnSave");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].Save);
    EXPECT_EQ(dialogs[0].Title, "Сохранить игру");
    EXPECT_EQ(dialogs[0].Filters, (QStringList{"Все файлы (*.*)", "Файлы зорблета (*.zsg)"}));
    // The index counts from zero, so 1 selects the second entry, the game's own files.
    EXPECT_EQ(dialogs[0].SelectedFilter, 1);
    EXPECT_EQ(dialogs[0].DefaultSuffix, "zsg");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, ("Игра сохранена в файле " + Path("first.zsg")).toStdString());
    EXPECT_EQ(shown[0].Caption, "ЗОРБЛЕТ");
    // A one-player game takes 1062 bytes. The test that saves through a link expects the same
    // figure, so a change of the file format has to be followed in both places.
    EXPECT_EQ(std::filesystem::file_size(Path("first.zsg").toStdString()), 1062u);

    // The name accepted by the first save is remembered. The dialog count stays at 1 while the
    // message count rises to 2: no question about the file, but the player is still told that it
    // was saved.
    Click("btnSave");
    EXPECT_EQ(dialogs.size(), 1u) << "the second save goes to the same file";
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(Play, SaveThatFailsIsToldAndAsksAgainNextTime)
{
    Click("btnOnePlayer");
    Tap(Qt::Key_Escape);
    // The folder is not created, so the file cannot be either. A failed save must leave
    // GameFileName empty, and that is why the next click opens the dialog a second time.
    chosenFile = Path("missing-folder/game.zsg");
    Click("btnSave");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].Text, HasSubstr("Не удалось сохранить игру в файле"));
    EXPECT_EQ(shown[0].Icon, MessageIcon::Error);
    EXPECT_TRUE(window->GameFileName().isEmpty());
    Click("btnSave");
    EXPECT_EQ(dialogs.size(), 2u);
}

TEST_F(Play, SaveOntoAFullDiskIsToldAndKeepsTheEarlierFile)
{
    const test::SmallDisk disk(Path("disk").toStdString());
    // Not every machine may mount a file system, and without a small disk the test would prove
    // nothing, so it is skipped there instead of failing.
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small file system needs root and a tmpfs";
    Click("btnOnePlayer");
    Tap(Qt::Key_Escape);
    chosenFile = QString::fromStdString((disk.Path() / "game.zsg").string());
    Click("btnSave");
    const std::string saved = chosenFile.toStdString();
    // The size is taken after a good save and before the disk is filled. Comparing it with the
    // size after the failed save shows whether the old file was cut short on the way.
    const auto before = std::filesystem::file_size(saved);
    disk.FillUp();
    // Clearing the list drops the message of the first save, so that the single one checked below
    // belongs to the save without room.
    shown.clear();
    Click("btnSave"); // the same file again, now without room
    const auto after = std::filesystem::file_size(saved);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].Text, HasSubstr("Не удалось сохранить игру в файле"));
    EXPECT_EQ(after, before) << "the earlier save is whole";
    EXPECT_EQ(window->Session().GameStage(), gmActive) << "the game goes on";
}

TEST_F(Play, OnePlayerFileLoadsIntoATwoPlayerGame)
{
    Click("btnOnePlayer");
    Glass(0).Score = 321;
    Tap(Qt::Key_Escape);
    chosenFile = Path("one.zsg");
    Click("btnSave");

    // A two-player game now takes the place of the saved one. The load then has to reduce the
    // players from two to one, hide the second panel and put the single player's name back.
    Click("btnTwoPlayers");
    Tap(Qt::Key_Escape);
    shown.clear();
    Click("btnLoad");
    EXPECT_EQ(window->Session().PlayerCount(), 1);
    EXPECT_EQ(Glass(0).Score, 321);
    EXPECT_EQ(window->Session().GameStage(), gmActive);
    EXPECT_EQ(window->Player(0).Name, "Игрок") << "the panels follow the file's players";
    EXPECT_TRUE(window->Player(1).Panel->isHidden());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, ("Игра прочитана из файла " + Path("one.zsg")).toStdString());
    EXPECT_EQ(dialogs.back().Title, "Прочитать игру");
    EXPECT_FALSE(dialogs.back().Save);

    Click("btnContinueGame");
    EXPECT_EQ(window->Session().PlayState(), psPlaying);
    EXPECT_EQ(Glass(0).GameState, gsRunning);
}

// The counters of a player who was not in the game before the file came show the file's.
TEST_F(Play, TwoPlayerFileLoadedIntoAOnePlayerGameShowsBothPlayersCounters)
{
    Click("btnTwoPlayers");
    for (int player = 0; player < 2; ++player) {
        // Every counter gets a value of its own, and player 2's are one higher, so a mixed-up
        // label or player shows at once. As an example, 65 seconds must read 1:05 for player 1 and
        // 66 seconds 1:06 for player 2.
        Glass(player).Score = 1000 + player;
        Glass(player).Lines = 20 + player;
        Glass(player).Figures = 30 + player;
        Glass(player).Seconds = 65 + player;
        Glass(player).FallTimer.SetInterval(300 + player);
    }
    Tap(Qt::Key_Escape);
    chosenFile = Path("two.zsg");
    Click("btnSave");

    // The one-player game in between leaves the second player out, so the second panel's labels
    // have to be filled from the file and cannot simply be left over.
    Click("btnOnePlayer");
    Tap(Qt::Key_Escape);
    Click("btnLoad");
    ASSERT_EQ(window->Session().PlayerCount(), 2);
    Click("btnContinueGame");
    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(player);
        const TPlayer &shownPlayer = window->Player(player);
        EXPECT_EQ(shownPlayer.ScoreLabel->text(), QString::number(1000 + player));
        EXPECT_EQ(shownPlayer.LinesLabel->text(), QString::number(20 + player));
        EXPECT_EQ(shownPlayer.FigsLabel->text(), QString::number(30 + player));
        EXPECT_EQ(shownPlayer.TimeLabel->text(), player == 0 ? "1:05" : "1:06");
        EXPECT_EQ(shownPlayer.DelayLabel->text(), QString::number(300 + player));
        EXPECT_FALSE(shownPlayer.Panel->isHidden());
    }
}

TEST_F(Play, FileOfANewerVersionIsRefusedWithItsVersionAndAnyOtherAsNoSavedGame)
{
    struct Case
    {
        QLocale locale;
        // The number decides between two messages. In these cases 103 and 199 are told as an
        // unknown version, with the last two digits after the separator: 103 becomes 1.03, or 1,03
        // in Russian. Numbers up to 99, negative ones, and those from 200 up are told as no saved
        // game.
        std::int32_t version;
        // The version as the message shows it; none: no saved game of this program at all.
        const char *shown;
    };
    // The version in the locale of the program; its format is FormatVersionText's. The first
    // bytes of a file of another kind give numbers like the last ones.
    const Case cases[] = {
        {QLocale(QLocale::English), 103, "1.03"},
        {QLocale(QLocale::Russian), 103, "1,03"},
        {QLocale(QLocale::Russian), 199, "1,99"},
        {QLocale(QLocale::English), 99, nullptr},
        {QLocale(QLocale::English), 200, nullptr},
        {QLocale(QLocale::English), 0, nullptr},
        {QLocale(QLocale::English), -102, nullptr},
        {QLocale(QLocale::English), 1425940975, nullptr},
        {QLocale(QLocale::Russian), 633273141, nullptr},
    };
    // The game gets a file name of its own first, so the check in the loop can tell that a refused
    // file did not replace it.
    Click("btnOnePlayer");
    chosenFile = Path("kept.zsg");
    Click("btnSave"); // the game in play has its file
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " " + std::to_string(c.version));
        // The message formats the version with the default locale, so the locale has to be set
        // before the load.
        QLocale::setDefault(c.locale);
        {
            std::ofstream out(Path("new.zsg").toStdString(), std::ios::binary);
            // The shifts work on an unsigned value, which gives the four bytes of a negative
            // number too, lowest first: 103 is written as 67 00 00 00 and -102 as 9A FF FF FF in
            // hexadecimal. The block around the stream closes the file before the game reads it.
            const auto v = static_cast<std::uint32_t>(c.version);
            out << static_cast<char>(v) << static_cast<char>(v >> 8) << static_cast<char>(v >> 16)
                << static_cast<char>(v >> 24) << std::string("\x01\0\0\0", 4);
        }
        chosenFile = Path("new.zsg");
        shown.clear();
        Click("btnLoad");
        ASSERT_EQ(shown.size(), 1u);
        if (c.shown) {
            EXPECT_EQ(shown[0].Text,
                      std::string("Файл неизвестной версии (") + c.shown
                          + "). Невозможно прочитать.");
        } else {
            EXPECT_EQ(shown[0].Text,
                      "Это не сохранённая игра этой программы: " + chosenFile.toStdString());
        }
        EXPECT_EQ(shown[0].Caption, "Ошибка чтения");
        EXPECT_EQ(window->GameFileName(), Path("kept.zsg")) << "the refused file is not taken";
    }
    // The default locale belongs to the whole process, so it is put back for the tests that run
    // after this one.
    QLocale::setDefault(QLocale::system());
    // In English too.
    ChooseLanguage(true);
    shown.clear();
    // The file still holds the number of the last case, which is one of those told as no saved
    // game, so that is the English text to expect.
    Click("btnLoad");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "This is not a saved game of this program: " + chosenFile.toStdString());
    EXPECT_EQ(shown[0].Caption, "Loading Error");
}

// Everything a saved game holds of a glass.
std::vector<std::uint8_t> Record(const TGameGlass &glass)
{
    // The glass is saved into memory with the current format, and the bytes serve as its
    // fingerprint. Two equal records mean that nothing a file would hold has changed, without
    // comparing field by field.
    TMemoryStream stream;
    glass.Save(stream, CurrentFormatVersion);
    return stream.Bytes();
}

// The text without the file name, in which no Latin letter may be left in the Russian
// interface.
bool HasLatinLetters(std::string text, const QString &fileName)
{
    // A path may well contain Latin letters, so each occurrence of it is cut out before the text
    // is judged. The search runs until the name is no longer found, so callers must pass a name
    // that is not empty.
    const std::string name = fileName.toStdString();
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name))
        text.erase(at, name.size());
    // Comparing single bytes is enough for UTF-8: the bytes of a Cyrillic letter are all above the
    // ASCII range and cannot be mistaken for a Latin one.
    return std::any_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

TEST_F(Play, RefusedFileLeavesTheGameInPlayToContinue)
{
    {
        std::ofstream out(Path("bad.zsg").toStdString(), std::ios::binary);
        // The length is given because the text contains zero bytes, at which a plain C string
        // would stop. The first number is 0x66, or 102, which passes the version check, so the
        // load gets further and fails on the missing rest.
        out << std::string("\x66\0\0\0\x01\0\0\0ZORBLET", 15);
    }
    // A folder with the name of a game file can be found but not read as a file, so it gives a
    // different reason from a name that does not exist.
    QDir(directory.path()).mkdir(QStringLiteral("folder.zsg"));
    struct Case
    {
        const char *file;
        const char *firstLine;
        const char *reason;
    };
    const Case cases[] = {
        {"bad.zsg", "Файл повреждён и не может быть прочитан: ", "Файл обрывается раньше времени"},
        {"folder.zsg", "Не удалось прочитать игру из файла ", "Это не обычный файл"},
        {"missing.zsg",
         "Не удалось прочитать игру из файла ",
         "Не удаётся открыть файл: нет такого файла или папки"},
    };

    Click("btnTwoPlayers");
    engine.Advance(2000);
    Glass(0).Score = 1234;
    Glass(1).Lines = 7;
    Glass(1).FallTimer.SetInterval(321);
    Tap(Qt::Key_Escape);
    chosenFile = Path("game.zsg");
    Click("btnSave");
    // Both records are taken at the menu, after the save. No virtual time passes during the
    // refused loads, so any difference found later would come from the load itself.
    const std::vector<std::uint8_t> first = Record(Glass(0));
    const std::vector<std::uint8_t> second = Record(Glass(1));
    const QString delayShown = window->Player(1).DelayLabel->text();

    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        chosenFile = Path(c.file);
        shown.clear();
        Click("btnLoad");
        ASSERT_EQ(shown.size(), 1u);
        // The message has two lines: what failed, with the full path, and then the reason on a
        // line of its own.
        EXPECT_EQ(shown[0].Text,
                  (c.firstLine + chosenFile + "\n" + QString::fromUtf8(c.reason)).toStdString());
        EXPECT_EQ(shown[0].Caption, "Ошибка чтения");
        EXPECT_EQ(shown[0].Icon, MessageIcon::Error);
        EXPECT_EQ(window->Session().GameStage(), gmActive);
        EXPECT_EQ(window->Session().PlayerCount(), 2);
        EXPECT_EQ(window->GameFileName(), Path("game.zsg"));
        EXPECT_EQ(Record(Glass(0)), first);
        EXPECT_EQ(Record(Glass(1)), second);
        EXPECT_EQ(window->Player(1).DelayLabel->text(), delayShown);
    }

    Click("btnContinueGame");
    EXPECT_EQ(window->Session().PlayState(), psPlaying);
    EXPECT_EQ(Glass(0).GameState, gsRunning);
    EXPECT_EQ(Glass(1).GameState, gsRunning);
    EXPECT_EQ(Glass(0).Score, 1234);
    Tap(Qt::Key_Escape);
    shown.clear();
    // chosenFile names the missing file by now. A message with game.zsg in it therefore shows that
    // Save used the name the game already had.
    Click("btnSave");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, ("Игра сохранена в файле " + Path("game.zsg")).toStdString())
        << "Save still writes the game's own file";
}

TEST_F(Play, FileMessagesSpeakTheLanguageOfTheInterface)
{
    Click("btnOnePlayer");
    Tap(Qt::Key_Escape);
    const struct
    {
        bool english;
        const char *reason;
    } languages[] = {
        {false, "Не удаётся создать файл: нет такого файла или папки"},
        {true, "The file cannot be created: no such file or folder"},
    };
    // The folder is not there, so each save fails and leaves the game without a file name. The
    // next language can thus go through the same failure again.
    chosenFile = Path("missing-folder/game.zsg");
    for (const auto &language : languages) {
        ChooseLanguage(language.english);
        shown.clear();
        Click("btnSave");
        ASSERT_EQ(shown.size(), 1u);
        const std::string text = shown[0].Text;
        EXPECT_THAT(text, ::testing::EndsWith("\n" + std::string(language.reason)));
        if (!language.english) {
            EXPECT_FALSE(HasLatinLetters(text, chosenFile)) << text;
        }
    }
}

TEST_F(Play, NameThatIsNotAFileIsNeitherSavedOverNorLoaded)
{
    const std::string pipe = Path("pipe.zsg").toStdString();
    // A named pipe exists and has a name like a file, but opening one for plain reading or writing
    // waits for somebody at the other end. A save or load that did not look at the kind first
    // could hang here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Click("btnOnePlayer");
    Glass(0).Score = 55;
    Tap(Qt::Key_Escape);
    const std::vector<std::uint8_t> before = Record(Glass(0));
    chosenFile = Path("pipe.zsg");

    Click("btnSave");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text,
              ("Не удалось сохранить игру в файле " + chosenFile + "\nЭто не обычный файл")
                  .toStdString());
    EXPECT_TRUE(window->GameFileName().isEmpty()) << "never reported as saved";
    // Still a pipe: the save must not have put a regular file in its place either.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));

    shown.clear();
    Click("btnLoad");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text,
              ("Не удалось прочитать игру из файла " + chosenFile + "\nЭто не обычный файл")
                  .toStdString());
    EXPECT_EQ(Record(Glass(0)), before);
    EXPECT_EQ(window->Session().GameStage(), gmActive);
}

TEST_F(Play, GameSavedThroughALinkGoesWhereTheLinkPoints)
{
    QDir(directory.path()).mkdir(QStringLiteral("games"));
    const std::filesystem::path target = Path("games/real.zsg").toStdString();
    // The temporary stream closes at the end of the statement, so the target exists with three
    // bytes before the link is made.
    std::ofstream(target) << "old";
    const std::filesystem::path link = Path("link.zsg").toStdString();
    std::filesystem::create_symlink(target, link);
    Click("btnOnePlayer");
    Tap(Qt::Key_Escape);
    chosenFile = Path("link.zsg");
    Click("btnSave");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, ("Игра сохранена в файле " + chosenFile).toStdString());
    // Two things are checked together: the link was not replaced by a file, and its target grew
    // from 3 bytes to the full size of a one-player game.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::file_size(target), 1062u);
}

// --- The game kept when the window closes ------------------------------------------------------

TEST_F(Play, GameInPlayAtCloseComesBackAtTheNextStartUntilANewGame)
{
    Click("btnTwoPlayers");
    engine.Advance(1500);
    Glass(0).Score = 4321;
    Glass(1).Score = 17;
    window->close(); // while both play
    // The records are taken after the close but before the window goes, as the glasses belong to
    // it. They are what the next start has to load, byte for byte.
    const std::vector<std::uint8_t> first = Record(Glass(0));
    const std::vector<std::uint8_t> second = Record(Glass(1));
    window.reset();
    ASSERT_TRUE(std::filesystem::exists(KeptGameFile()));
    Open();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Record(Glass(0)), first);
    EXPECT_EQ(Record(Glass(1)), second);

    EXPECT_EQ(window->Session().GameStage(), gmActive);
    EXPECT_EQ(window->Session().PlayerCount(), 2);
    EXPECT_EQ(window->Session().PlayState(), psMenu);
    EXPECT_TRUE(window->GameFileName().isEmpty()) << "the first Save asks where to";
    EXPECT_EQ(Glass(0).Score, 4321);
    EXPECT_EQ(Glass(1).Score, 17);
    EXPECT_EQ(Glass(0).GameState, gsPaused);
    auto *note = Find<QWidget>("pnlMenu")->findChild<QLabel *>(QStringLiteral("lblKeptGame"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisibleTo(window.get()));
    EXPECT_EQ(note->text(), "Игра сохранена при выходе");
    ChooseLanguage(true);
    EXPECT_EQ(note->text(), "Your last game was kept");
    // The note shares the menu with other controls, so it must not overlap one that is visible.
    // Only direct children are compared, since their geometry is given in the same coordinates as
    // the note's.
    for (QWidget *control :
         Find<QWidget>("pnlMenu")->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control != note && control->isVisibleTo(window.get())) {
            EXPECT_FALSE(control->geometry().intersects(note->geometry()))
                << control->objectName().toStdString();
        }
    }

    Click("btnContinueGame");
    EXPECT_EQ(Glass(0).GameState, gsRunning);
    EXPECT_EQ(Glass(1).GameState, gsRunning);
    EXPECT_EQ(window->Player(0).ScoreLabel->text(), "4321");
    EXPECT_EQ(window->Player(1).ScoreLabel->text(), "17");
    Tap(Qt::Key_Escape);

    Click("btnOnePlayer");
    EXPECT_FALSE(std::filesystem::exists(KeptGameFile())) << "a new game drops the kept one";
    // The window is still the one in which the note was looked up, so the pointer remains good
    // here.
    EXPECT_FALSE(note->isVisibleTo(window.get()));
}

// The working folder and the data folder as they are on a player's machine, full of other
// programs' files and odd names: the game saves, keeps and writes its own files among them,
// finds them again, and leaves every other entry as it was.
TEST_F(Play, ItsFilesLiveAmongAPlayersOwnAndTouchNoneOfThem)
{
    // The window opened by the fixture goes first, so that the next one starts with the folders
    // already full.
    window.reset();
    const std::filesystem::path home = directory.path().toStdString();
    const std::filesystem::path data = KeptGameFile().parent_path();
    std::filesystem::create_directories(data);
    test::FillLikeAHome(home);
    test::FillLikeAHome(data);
    // Every entry with what it holds: a file's bytes, a link's target, or its kind.
    const auto contents = [](const std::filesystem::path &folder) {
        std::map<std::string, std::string> found;
        for (const auto &entry : std::filesystem::directory_iterator(folder)) {
            std::string &what = found[entry.path().filename().string()];
            // Links have to be asked about first: is_regular_file follows a link, so a link to a
            // file would otherwise be recorded by the contents of its target.
            if (entry.is_symlink())
                what = "link to " + std::filesystem::read_symlink(entry.path()).string();
            else if (entry.is_regular_file())
                what = std::string(std::istreambuf_iterator<char>(
                                       std::ifstream(entry.path(), std::ios::binary).rdbuf()),
                                   {});
            else
                what = "kind " + std::to_string(int(entry.symlink_status().type()));
        }
        return found;
    };
    std::map<std::string, std::string> homeBefore = contents(home);
    std::map<std::string, std::string> dataBefore = contents(data);

    Open();
    EXPECT_TRUE(shown.empty());
    Click("btnOnePlayer");
    Glass(0).Score = 77;
    Tap(Qt::Key_Escape);
    chosenFile = Path("saved game.zsg");
    Click("btnSave");
    // Closing and starting again makes the game use its data folder as well: it writes the kept
    // game among the strange entries and has to find it there.
    Reopen();
    EXPECT_EQ(window->Session().GameStage(), gmActive) << "the kept game came back";
    EXPECT_EQ(Glass(0).Score, 77);
    window.reset();

    std::map<std::string, std::string> homeAfter = contents(home);
    std::map<std::string, std::string> dataAfter = contents(data);
    EXPECT_EQ(homeAfter.count("saved game.zsg"), 1u);
    EXPECT_EQ(homeAfter.count("zorblet.hsc"), 1u);
    EXPECT_EQ(dataAfter.count("kept.zsg"), 1u);
    // The rest is as it was, entry for entry.
    for (const char *own : {"saved game.zsg", "zorblet.hsc", "zorblet.hsc.lock"}) {
        homeBefore.erase(own);
        homeAfter.erase(own);
    }
    for (const char *own : {"kept.zsg", "kept.zsg.lock"}) {
        dataBefore.erase(own);
        dataAfter.erase(own);
    }
    EXPECT_EQ(homeAfter, homeBefore);
    EXPECT_EQ(dataAfter, dataBefore);
    test::EmptyLivedInFolder(home);
}

TEST_F(Play, KeptGameGoesWhenItEndsOrWhenAnotherIsLoaded)
{
    Click("btnOnePlayer");
    chosenFile = Path("other.zsg");
    Tap(Qt::Key_Escape);
    Click("btnSave");
    Reopen();
    ASSERT_TRUE(std::filesystem::exists(KeptGameFile()));
    // The loaded game takes the place of the one brought back at the start, so its kept file has
    // to go at once and not at the next close.
    Click("btnLoad");
    EXPECT_FALSE(std::filesystem::exists(KeptGameFile())) << "another game was loaded";

    // The loaded game is in play now, so this close keeps it in turn and the file is back.
    Reopen();
    ASSERT_TRUE(std::filesystem::exists(KeptGameFile()));
    Click("btnContinueGame");
    Overflow(Glass(0));
    engine.Advance(500);
    ASSERT_EQ(window->Session().GameStage(), gmFinished);
    EXPECT_FALSE(std::filesystem::exists(KeptGameFile())) << "a finished game is not kept";

    Reopen();
    EXPECT_FALSE(std::filesystem::exists(KeptGameFile())) << "nothing in play, nothing kept";
    EXPECT_EQ(window->Session().GameStage(), gmNone);
}

// Two copies of the game at once: the first has the kept game, the second leaves it alone and
// keeps its own game beside it at exit; neither writes over the other's play, and the second
// game comes back once the first is over.
TEST_F(Play, TwoCopiesAtOnceNeverWriteOverEachOthersKeptGame)
{
    Click("btnOnePlayer");
    Glass(0).Score = 111;
    // Closing and opening once more makes this window the one that brought back the kept game. It
    // is then moved aside, still alive, so that the next Open makes a second copy beside it.
    Reopen();
    ASSERT_EQ(Glass(0).Score, 111);
    std::unique_ptr<TfrmMain> first = std::move(window);

    Open();
    EXPECT_EQ(window->Session().GameStage(), gmNone) << "the second copy does not load it";
    auto *note = Find<QWidget>("pnlMenu")->findChild<QLabel *>(QStringLiteral("lblKeptGame"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisibleTo(window.get()));
    EXPECT_EQ(note->text(), "Игра, сохранённая при выходе, открыта в другом окне");
    ChooseLanguage(true);
    EXPECT_EQ(note->text(), "Your last game is open in another window");
    EXPECT_TRUE(test::LabelFits(*note));
    Click("btnOnePlayer");
    EXPECT_TRUE(std::filesystem::exists(KeptGameFile())) << "not the second copy's to drop";
    Glass(0).Score = 222;
    window->close();
    window.reset();
    // The second copy's game goes into the same folder under a name of its own, since the usual
    // one belongs to the window still open.
    const std::filesystem::path spare = KeptGameFile().parent_path() / "kept-2.zsg";
    EXPECT_TRUE(std::filesystem::exists(spare));

    // The first copy becomes the tested window again. The second has already been closed and
    // destroyed, so this assignment ends nothing else.
    window = std::move(first);
    Click("btnContinueGame");
    Glass(0).Score = 333;
    Reopen();
    EXPECT_EQ(Glass(0).Score, 333) << "the first copy's play, not the second's";
    EXPECT_TRUE(std::filesystem::exists(spare)) << "the second game waits";

    Click("btnContinueGame");
    // The first game has to end before the place is free. The next start then takes over the
    // second copy's game: the spare file disappears and the game with 222 points is held under the
    // usual name.
    Overflow(Glass(0));
    engine.Advance(500);
    ASSERT_EQ(window->Session().GameStage(), gmFinished);
    Reopen();
    EXPECT_EQ(window->Session().GameStage(), gmActive);
    EXPECT_EQ(Glass(0).Score, 222) << "the second copy's game, once the place is free";
    EXPECT_FALSE(std::filesystem::exists(spare));
    EXPECT_TRUE(std::filesystem::exists(KeptGameFile()));
}

// --- The checkpoint of the game in play ---------------------------------------------------------

// Waits, in real time, for the checkpoint's own thread to leave the file as the test expects.
bool WaitForFile(const std::filesystem::path &file,
                 const std::function<bool(const std::vector<std::uint8_t> &bytes)> &expected)
{
    // The writing thread does not follow virtual time, so this loop waits for real: up to 1000
    // tries with 10 ms between them, about ten seconds. It returns as soon as the contents fit,
    // and false means that they did not in that time.
    for (int tries = 0; tries < 1000; ++tries) {
        // With an error code to fill, exists reports trouble there instead of throwing, and the
        // file simply counts as not there yet.
        std::error_code missing;
        if (std::filesystem::exists(file, missing)) {
            try {
                // The check of the bytes runs inside the try as well, so an EStreamError from it
                // also leads to another look. A file with older contents gives false and is waited
                // on in the same way.
                if (expected(ReadWholeFile(file)))
                    return true;
            } catch (const EStreamError &) {
                // Replaced between the look and the read: looked at again.
            }
        }
        QTest::qWait(10);
    }
    return false;
}

// The score of player 1's glass as a game file holds it.
int ScoreIn(const std::vector<std::uint8_t> &bytes)
{
    // A single glass is offered to the reader, so this is for files of one-player games, which is
    // what the checkpoint tests play.
    TGameGlass glass;
    TGameGlass *glasses[] = {&glass};
    TMemoryStream stream(bytes);
    ReadGame(stream, CurrentFormatVersion, glasses);
    return glass.Score;
}

// A program killed in the middle of a game (nothing of the close runs: the window goes without
// closeEvent, as a kill leaves no chance for it) comes back at the next start with the game of
// its last checkpoint, written after every five seconds of play, pauses not counted.
TEST_F(Play, KilledInAGameComesBackFromTheLastCheckpoint)
{
    Click("btnOnePlayer");
    Glass(0).Score = 1234;
    // Play time adds up across the pause: 3000 ms here, nothing for the minute paused, then 1999
    // ms make 4999, with no file yet. One more millisecond completes the five seconds.
    engine.Advance(3000);
    Tap(Qt::Key_P);
    engine.Advance(60000);
    EXPECT_EQ(engine.PendingCount(), 0) << "no timer runs while the game is paused";
    Tap(Qt::Key_P);
    engine.Advance(1999);
    EXPECT_FALSE(std::filesystem::exists(KeptGameFile())) << "4.999 s of play";
    engine.Advance(1);
    ASSERT_TRUE(WaitForFile(KeptGameFile(), [](const auto &bytes) {
        return ScoreIn(bytes) == 1234;
    }));
    Glass(0).Score = 2345;
    engine.Advance(5000);
    ASSERT_TRUE(WaitForFile(KeptGameFile(), [](const auto &bytes) {
        return ScoreIn(bytes) == 2345;
    })) << "the next five seconds";
    const std::vector<std::uint8_t> lastCheckpoint = ReadWholeFile(KeptGameFile());
    // This score comes after the checkpoint at ten seconds, and the 4000 ms that follow fall short
    // of the next one. It must therefore be lost, and 2345 points with 10 seconds on the clock
    // come back.
    Glass(0).Score = 3456;
    engine.Advance(4000);
    Tap(Qt::Key_Escape);
    engine.Advance(60000);
    EXPECT_EQ(engine.PendingCount(), 0) << "no timer runs at the menu";

    window.reset(); // killed
    Open();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(window->Session().GameStage(), gmActive);
    EXPECT_EQ(Glass(0).Score, 2345) << "the last checkpoint's game";
    EXPECT_EQ(Glass(0).Seconds, 10);
    EXPECT_EQ(Glass(0).GameState, gsPaused);
    auto *note = Find<QWidget>("pnlMenu")->findChild<QLabel *>(QStringLiteral("lblKeptGame"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisibleTo(window.get()));
    Click("btnContinueGame");
    EXPECT_EQ(Glass(0).GameState, gsRunning);
    EXPECT_EQ(window->Player(0).ScoreLabel->text(), "2345");
    // One second of play after the restart is too short for a new checkpoint, so the clock moves
    // from 10 to 11 while the file keeps its old bytes.
    engine.Advance(1000);
    EXPECT_EQ(Glass(0).Seconds, 11) << "the clock goes on";
    EXPECT_EQ(ReadWholeFile(KeptGameFile()), lastCheckpoint);
}

// A checkpoint never brings back a game the player is done with: a new game, a loaded one and
// the end of the game remove it, and nothing written a moment before lands after that.
TEST_F(Play, CheckpointGoesWithTheGameItKeeps)
{
    // Any contents will do here: these steps ask whether the file is there. Waiting for it first
    // matters, since otherwise its absence after the next step would prove nothing.
    const auto checkpointed = [this] {
        return WaitForFile(KeptGameFile(), [](const auto &) { return true; });
    };
    Click("btnOnePlayer");
    engine.Advance(5000);
    ASSERT_TRUE(checkpointed());
    Tap(Qt::Key_Escape);
    Click("btnOnePlayer");
    EXPECT_FALSE(std::filesystem::exists(KeptGameFile())) << "a new game";

    engine.Advance(5000);
    ASSERT_TRUE(checkpointed());
    chosenFile = Path("other.zsg");
    Tap(Qt::Key_Escape);
    Click("btnSave");
    Click("btnLoad");
    EXPECT_FALSE(std::filesystem::exists(KeptGameFile())) << "another game loaded";

    Click("btnContinueGame");
    // The loaded game has to earn its own checkpoint, as the load removed the earlier file.
    engine.Advance(5000);
    ASSERT_TRUE(checkpointed());
    EndGame(0, 10);
    ASSERT_EQ(window->Session().GameStage(), gmFinished);
    EXPECT_FALSE(std::filesystem::exists(KeptGameFile())) << "the game is over";
    engine.Advance(60000);
    EXPECT_EQ(engine.PendingCount(), 0) << "nothing in play, no timer";
    // A short wait in real time gives the writing thread its chance, so that a late write would
    // show up as a file in the check below.
    QTest::qWait(100);
    EXPECT_FALSE(std::filesystem::exists(KeptGameFile())) << "and stays over";
}

// A second copy of the game checkpoints into a spare of its own, as it keeps its game at close,
// and never into the first copy's kept game; its game over takes the spare away again.
TEST_F(Play, SecondCopyCheckpointsIntoItsSpare)
{
    Click("btnOnePlayer");
    Glass(0).Score = 111;
    Reopen();
    std::unique_ptr<TfrmMain> first = std::move(window);
    // The first copy's file is remembered whole, so that even a rewrite with other contents would
    // be noticed.
    const std::vector<std::uint8_t> firstGame = ReadWholeFile(KeptGameFile());

    Open();
    Click("btnOnePlayer");
    Glass(0).Score = 222;
    // Both windows share the installed engine. The first copy is at its menu, where no game timer
    // runs, so the five seconds count for the second copy's game.
    engine.Advance(5000);
    const std::filesystem::path spare = KeptGameFile().parent_path() / "kept-2.zsg";
    ASSERT_TRUE(WaitForFile(spare, [](const auto &bytes) { return ScoreIn(bytes) == 222; }));
    EXPECT_EQ(ReadWholeFile(KeptGameFile()), firstGame) << "the first copy's game is left alone";
    EndGame(0, 10);
    ASSERT_EQ(window->Session().GameStage(), gmFinished);
    EXPECT_FALSE(std::filesystem::exists(spare));
    EXPECT_EQ(ReadWholeFile(KeptGameFile()), firstGame);
    // The second copy is destroyed here, and the first goes back to the fixture, which takes it
    // down in its destructor.
    window = std::move(first);
}

TEST(CheckpointInterval, FiveSecondsUnlessTheEnvironmentSaysAWholeNumberUpToAnHour)
{
    const struct
    {
        // A whole number from 0 to 3600 is taken as seconds and given back in milliseconds, so 12
        // becomes 12000. Unset, empty, negative, broken, too large or followed by other
        // characters, the value falls back to 5000.
        const char *value;
        int ms;
    } cases[] = {{nullptr, 5000}, {"0", 0},     {"12", 12000}, {"3600", 3600000},
                 {"", 5000},      {"-1", 5000}, {"2.5", 5000}, {"3601", 5000},
                 {"7x", 5000},    {"x", 5000}};
    const QByteArray before = qgetenv("ZORBLET_CHECKPOINT_SECONDS");
    // An unset variable and an empty one both read as empty bytes, so whether it was set has to be
    // kept apart to restore the environment exactly.
    const bool wasSet = qEnvironmentVariableIsSet("ZORBLET_CHECKPOINT_SECONDS");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        if (c.value)
            qputenv("ZORBLET_CHECKPOINT_SECONDS", c.value);
        else
            qunsetenv("ZORBLET_CHECKPOINT_SECONDS");
        EXPECT_EQ(CheckpointIntervalMs(), c.ms);
    }
    if (wasSet)
        qputenv("ZORBLET_CHECKPOINT_SECONDS", before);
    else
        qunsetenv("ZORBLET_CHECKPOINT_SECONDS");
}

// --- A data folder the game cannot be kept in ----------------------------------------------

// What stands in the data folder's way: a file in its place, or a full disk under it. Each
// prepares the folder and gives it, or nothing where the machine cannot make it.
struct UnwritableDataCase
{
    using TMake = std::optional<QString>(const QString &base,
                                         std::unique_ptr<test::SmallDisk> &disk);
    // It also ends up in the name of the test, where googletest accepts letters, digits and
    // underscores but no spaces.
    const char *name;
    // The second parameter lets a case hand its disk over to the fixture, so that it stays mounted
    // after the call returns.
    std::function<TMake> make;
};

// Play's constructor opens a window before this class's members exist, and so with Play's own
// options. A test has to drop that window, set dataFolder and open again before the folder takes
// effect.
class UnwritableDataFolder : public Play, public testing::WithParamInterface<UnwritableDataCase>
{
protected:
    // The window goes before the disk member under its data folder. The quit request is reset
    // because it outlives the window and would otherwise still be in force for the next test.
    ~UnwritableDataFolder() override
    {
        window.reset();
        ResetQuitRequest();
    }
    TMainWindowOptions OpenOptions() override
    {
        TMainWindowOptions options = Play::OpenOptions();
        options.DataFolder = dataFolder;
        return options;
    }
    // A game played with this score, then the window closed as the player closes it.
    void PlayAndClose(int score)
    {
        Click("btnOnePlayer");
        Glass(0).Score = score;
        // Six seconds are longer than the default checkpoint interval of five, so a checkpoint
        // comes due during play too. The lists are cleared after that, and what they hold later
        // comes from the close.
        engine.Advance(6000);
        shown.clear();
        dialogs.clear();
        window->close();
    }

    QString dataFolder;
    std::unique_ptr<test::SmallDisk> disk;
};

TEST_P(UnwritableDataFolder, ClosingOffersToSaveTheGameElsewhere)
{
    window.reset();
    const std::optional<QString> folder = GetParam().make(directory.path(), disk);
    if (!folder)
        GTEST_SKIP() << "mounting a small file system needs root and a tmpfs";
    dataFolder = *folder;
    const QString kept = QDir(dataFolder).filePath(QStringLiteral("kept.zsg"));
    Open();

    // The box, in the interface's language; OK and the file chosen save the game there.
    chosenFile = Path("elsewhere.zsg");
    PlayAndClose(4321);
    // Two messages belong to one close: the question whether to save elsewhere and, after the
    // dialog, the news that it worked.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Buttons, MessageButtons::OkCancel);
    EXPECT_THAT(shown[0].Text, testing::StartsWith(Str(1132).toStdString()));
    EXPECT_THAT(shown[0].Text, HasSubstr("kept"));
    EXPECT_THAT(shown[0].Text, testing::EndsWith(Str(1350).toStdString()));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].Save);
    EXPECT_EQ(shown[1].Text, ("Игра сохранена в файле " + chosenFile).toStdString());
    window.reset();
    // The data folder is as unusable as before, so the score can come back only through the file
    // chosen in the dialog.
    Open();
    Click("btnLoad");
    EXPECT_EQ(Glass(0).Score, 4321);
    Click("btnContinueGame");
    EXPECT_EQ(Glass(0).GameState, gsRunning) << "saved paused, it goes on";
    Tap(Qt::Key_Escape);

    // Cancel closes without it, and the English interface asks in English.
    ChooseLanguage(true);
    answerMessage = [](const MessageRequest &) { return MessageResult::Cancel; };
    // The file of the first round is removed, so that its absence after Cancel shows that nothing
    // was written.
    std::filesystem::remove(chosenFile.toStdString());
    PlayAndClose(5432);
    ASSERT_EQ(shown.size(), 1u);
    // The English texts used here have numbers 1000 above the Russian ones: 1132 becomes 2132 and
    // 1350 becomes 2350.
    EXPECT_THAT(shown[0].Text, testing::StartsWith(Str(2132).toStdString()));
    EXPECT_THAT(shown[0].Text, testing::EndsWith(Str(2350).toStdString()));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(std::filesystem::exists(chosenFile.toStdString()));
    window.reset();

    // Ended by a signal: nobody is left to answer, the message goes to the standard error as
    // before, and no dialog is offered.
    Open();
    // The request has to stand before the window closes, since it changes how the close tells of
    // the failure: a plain message with an OK button in place of the question.
    RequestQuit();
    PlayAndClose(6543);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Buttons, MessageButtons::Ok);
    EXPECT_THAT(shown[0].Text, testing::StartsWith(Str(2132).toStdString()));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(std::filesystem::exists(kept.toStdString()));
}

INSTANTIATE_TEST_SUITE_P(
    Folders,
    UnwritableDataFolder,
    testing::Values(
        UnwritableDataCase{"FileInItsPlace",
                           [](const QString &base, std::unique_ptr<test::SmallDisk> &) {
                               // With a file under the folder's name, the folder cannot be made
                               // and nothing can be put inside it.
                               const QString folder = QDir(base).filePath(QStringLiteral("data"));
                               std::ofstream(folder.toStdString()) << "not a folder";
                               return std::optional<QString>(folder);
                           }},
        UnwritableDataCase{"FullDisk",
                           [](const QString &base, std::unique_ptr<test::SmallDisk> &disk) {
                               disk = std::make_unique<test::SmallDisk>(
                                   QDir(base).filePath(QStringLiteral("disk")).toStdString());
                               // No value tells the test to skip itself, as the disk could not be
                               // mounted.
                               if (!disk->Mounted())
                                   return std::optional<QString>();
                               const std::filesystem::path data = disk->Path() / "data";
                               std::filesystem::create_directories(data);
                               // The claim's lock is there already, as after earlier runs.
                               std::ofstream(data / "kept.zsg.lock");
                               // The disk is filled last: the folder and the lock file need room
                               // themselves, and what has to fail is the writing of the game.
                               disk->FillUp();
                               return std::optional<QString>(
                                   QString::fromStdString(data.string()));
                           }}),
    [](const testing::TestParamInfo<UnwritableDataCase> &info) { return info.param.name; });

TEST_F(Play, DamagedKeptGameIsSetAsideWithANoteAndNoMessage)
{
    window.reset();
    std::filesystem::create_directories(KeptGameFile().parent_path());
    // The first number is 102, which is accepted as a version, but the data ends after 15 bytes.
    // The file is thus a damaged game and not one of another kind.
    const std::string damaged("\x66\0\0\0\x02\0\0\0ZORBLET", 15);
    std::ofstream(KeptGameFile(), std::ios::binary) << damaged;
    shown.clear();
    Open();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(window->Session().GameStage(), gmNone);
    EXPECT_FALSE(std::filesystem::exists(KeptGameFile()));
    std::filesystem::path aside = KeptGameFile();
    // This adds to the end of the name without a separator, which gives kept.zsg.damaged next to
    // the original.
    aside += ".damaged";
    std::ifstream in(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged) << "not lost";
    auto *note = Find<QWidget>("pnlMenu")->findChild<QLabel *>(QStringLiteral("lblKeptGame"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "Сохранённая при выходе игра повреждена и отложена");
    EXPECT_TRUE(note->isVisibleTo(window.get()));

    // The damaged file has already been moved away, so the second start finds no kept game and has
    // nothing to tell.
    Reopen();
    EXPECT_TRUE(shown.empty());
    note = Find<QWidget>("pnlMenu")->findChild<QLabel *>(QStringLiteral("lblKeptGame"));
    EXPECT_TRUE(note == nullptr || !note->isVisibleTo(window.get())) << "told once";
}

TEST_F(Play, GameThatCannotBeKeptAtCloseIsTold)
{
    std::ofstream(Path("data").toStdString()) << "a file where the folder should be";
    Click("btnOnePlayer");
    window->close();
    // No file was chosen for the dialog in this test, so no second message about a saved game
    // follows the one about the failure.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].Text,
                ::testing::StartsWith(
                    ("Не удалось сохранить игру при выходе в файле " + window->KeptGamePath())
                        .toStdString()));
    EXPECT_EQ(shown[0].Icon, MessageIcon::Error);
}

} // namespace
} // namespace zorblet
