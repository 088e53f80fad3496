#include "../small_disk.h"
#include "window_fixture.h"

#include "app/trismain.h"

#include "model/records.h"
#include "platform/core/message.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/qt/qt_strings.h"
#include "ui/NameEdit.h"
#include "ui/Wall.h"
#include "ui/glass.h"
#include "ui/image.h"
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

#include <deque>
#include <fstream>

namespace zorblet {
namespace {

using ::testing::HasSubstr;

// The main window on virtual time, every figure a square unless a test scripts others, every
// file dialog answered by the test.
class Play : public test::WindowTest
{
protected:
    Play()
        : random([this] {
            if (kinds.empty())
                return 6u;
            const int kind = kinds.front();
            kinds.pop_front();
            return static_cast<std::uint32_t>(kind);
        })
    {
        TMainWindowOptions options = Options();
        options.RunFileDialog = [this](const TFileDialogRequest &request) {
            dialogs.push_back(request);
            return chosenFile;
        };
        window = std::make_unique<TfrmMain>(options);
        // A game that ends here makes the table; nobody enters a name.
        window->RunNameDialog = [](TdlgEnterName &) { return int(QDialog::Rejected); };
    }
    ~Play() override { window.reset(); }

    TGlass &Glass(int player) { return *window->Players[static_cast<std::size_t>(player)].Glass; }
    TFig &Falling(int player) { return Glass(player).FallingFigures->Items(0); }

    // A key as the held-key list reports it.
    void Press(std::uint16_t code) { window->Keys->KeyDown(code); }
    void Release(std::uint16_t code) { window->Keys->KeyUp(code); }

    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    std::deque<int> kinds;
    ScopedRandomSource random;
    QString chosenFile;
    std::vector<TFileDialogRequest> dialogs;
};

TEST_F(Play, OnePlayerGameStartsFromTheMenu)
{
    window->radLevel->SetItemIndex(1);
    window->btnOnePlayer->click();
    EXPECT_EQ(window->GameStage, gmActive);
    EXPECT_EQ(window->PlayState, psPlaying);
    EXPECT_EQ(window->PlayerCount, 1);
    EXPECT_TRUE(window->KeysBound());
    EXPECT_FALSE(window->pnlMenu->isVisibleTo(window.get()));
    EXPECT_TRUE(window->pnlPlayer[0]->isVisibleTo(window.get()));
    EXPECT_FALSE(window->pnlPlayer[1]->isVisibleTo(window.get()));
    EXPECT_EQ(Glass(0).GameState, gsRunning);
    EXPECT_EQ(Glass(0).GameLevel, glNormal);
    EXPECT_EQ(window->Players[0].Name, "Игрок");
    const TPlayer &player = window->Players[0];
    EXPECT_EQ(player.ScoreLabel->text(), "0");
    EXPECT_EQ(player.TimeLabel->text(), "0:00");
    EXPECT_EQ(player.DelayLabel->text(), "400");
    engine.Advance(3000);
    EXPECT_EQ(player.TimeLabel->text(), "0:03");
}

struct KeyCase
{
    std::uint16_t code;
    int player;
    int dx;     // columns moved
    int dState; // orientation change (the line has two)
    bool dropped;
};

class EveryKey : public Play, public testing::WithParamInterface<KeyCase>
{
};

TEST_P(EveryKey, ReachesItsOwnPlayersGlass)
{
    const KeyCase &c = GetParam();
    kinds = {0, 0, 0, 0}; // lines: they turn and drop visibly
    window->btnTwoPlayers->click();
    engine.Advance(2000); // both lines in row 5
    const TFig before[2] = {Falling(0), Falling(1)};
    Press(c.code);
    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(player);
        const TFig &now = Falling(player);
        const bool mine = player == c.player;
        EXPECT_EQ(now.X - before[player].X, mine ? c.dx : 0);
        EXPECT_EQ(now.State != before[player].State, mine && c.dState != 0);
        EXPECT_EQ(now.Y > before[player].Y, mine && c.dropped);
    }
}

INSTANTIATE_TEST_SUITE_P(Table,
                         EveryKey,
                         testing::Values(KeyCase{37, 0, -1, 0, false},
                                         KeyCase{36, 0, -1, 0, false},
                                         KeyCase{100, 0, -1, 0, false},
                                         KeyCase{103, 0, -1, 0, false},
                                         KeyCase{39, 0, 1, 0, false},
                                         KeyCase{33, 0, 1, 0, false},
                                         KeyCase{102, 0, 1, 0, false},
                                         KeyCase{105, 0, 1, 0, false},
                                         KeyCase{40, 0, 0, 1, false},
                                         KeyCase{12, 0, 0, 1, false},
                                         KeyCase{98, 0, 0, 1, false},
                                         KeyCase{101, 0, 0, 1, false},
                                         KeyCase{38, 0, 0, 1, false},
                                         KeyCase{104, 0, 0, 1, false},
                                         KeyCase{32, 0, 0, 0, true},
                                         KeyCase{45, 0, 0, 0, true},
                                         KeyCase{96, 0, 0, 0, true},
                                         KeyCase{'A', 1, -1, 0, false},
                                         KeyCase{'Q', 1, -1, 0, false},
                                         KeyCase{'D', 1, 1, 0, false},
                                         KeyCase{'E', 1, 1, 0, false},
                                         KeyCase{'S', 1, 0, 1, false},
                                         KeyCase{'W', 1, 0, 1, false},
                                         KeyCase{17, 1, 0, 0, true},
                                         KeyCase{'X', 1, 0, 0, true},
                                         KeyCase{'Z', 1, 0, 0, true},
                                         KeyCase{192, 1, 0, 0, true},
                                         KeyCase{'K', 0, 0, 0, false}));

TEST_F(Play, BothPlayersHeldKeysRepeatAtOnce)
{
    window->btnTwoPlayers->click();
    Falling(0).MoveTo(6, 10);
    Falling(1).MoveTo(6, 10);
    Press(37);  // player 1 left, held
    Press('A'); // player 2 left, held
    EXPECT_EQ(Falling(0).X, 5);
    EXPECT_EQ(Falling(1).X, 5);
    engine.Advance(160 + 80); // the first repeat and one more
    EXPECT_EQ(Falling(0).X, 3);
    EXPECT_EQ(Falling(1).X, 3);
}

TEST_F(Play, KeyEventsOfTheWindowReachTheKeyListOnlyWhileAGameIsShown)
{
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &right);
    EXPECT_EQ(window->Keys->Count(), 0) << "the menu has the keys";
    window->btnOnePlayer->click();
    const int x = Falling(0).X;
    QApplication::sendEvent(window->btnOnePlayer, &right); // whichever control has the focus
    EXPECT_EQ(Falling(0).X, x + 1);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &up);
    EXPECT_EQ(window->Keys->Count(), 0);
}

TEST_F(Play, HeldPPausesOnceAndTheNextPressResumes)
{
    window->btnOnePlayer->click();
    Press('P');
    EXPECT_EQ(window->PlayState, psPaused);
    EXPECT_TRUE(window->pnlPause->isVisibleTo(window.get()));
    EXPECT_EQ(Glass(0).GameState, gsPaused);
    engine.Advance(2000); // a held P does not repeat
    EXPECT_EQ(window->PlayState, psPaused);
    const tagPOINT place = Falling(0).GetPos();
    Press(37);
    EXPECT_EQ(Falling(0).GetPos(), place) << "no movement while paused";
    Release(37);
    Release('P');
    Press('P');
    EXPECT_EQ(window->PlayState, psPlaying);
    EXPECT_FALSE(window->pnlPause->isVisibleTo(window.get()));
    EXPECT_EQ(Glass(0).GameState, gsRunning);
}

TEST_F(Play, LeavingTheProgramPausesUntilP)
{
    window->btnOnePlayer->click();
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(window->PlayState, psPaused);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(window->PlayState, psPaused);
    Press('P');
    EXPECT_EQ(window->PlayState, psPlaying);
}

TEST_F(Play, EscapeGoesToTheMenuAndContinueResumes)
{
    window->btnContinueGame->click();
    EXPECT_EQ(window->GameStage, gmNone) << "nothing to continue before a game";
    EXPECT_TRUE(window->pnlMenu->isVisibleTo(window.get()));

    window->btnOnePlayer->click();
    Press('P');
    Press(27);
    EXPECT_EQ(window->PlayState, psMenu);
    EXPECT_FALSE(window->KeysBound());
    EXPECT_TRUE(window->pnlMenu->isVisibleTo(window.get()));
    EXPECT_FALSE(window->pnlPause->isVisibleTo(window.get()));
    EXPECT_FALSE(window->pnlPlayer[0]->isVisibleTo(window.get()));
    EXPECT_EQ(Glass(0).GameState, gsPaused);

    window->btnContinueGame->click();
    EXPECT_EQ(window->PlayState, psPlaying);
    EXPECT_TRUE(window->KeysBound());
    EXPECT_EQ(Glass(0).GameState, gsRunning);
    EXPECT_TRUE(window->pnlPlayer[0]->isVisibleTo(window.get()));
}

// Ends a player's game at once: the start place filled, the falling figure lands in the top
// zone at the next step.
void Overflow(TGlass &glass)
{
    glass.SetCell(4, 2, 1);
    glass.SetCell(5, 2, 1);
}

// Key events of a player at the keyboard, to the control that has the focus: a press (marked
// as auto-repeat for the X server's repeat of a held key) or a release.
void KeyTo(QWidget *to, QEvent::Type type, Qt::Key key, bool autoRepeat = false)
{
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
    QApplication::sendEvent(to, &event);
}

void RepeatTo(QWidget *to, Qt::Key key)
{
    KeyTo(to, QEvent::KeyRelease, key, true);
    KeyTo(to, QEvent::KeyPress, key, true);
}

TEST_F(Play, KeysHeldFromTheGameActAtTheMenuOnlyOnceReleased)
{
    window->show();
    const auto focused = [this] { return window->focusWidget(); };
    window->btnOnePlayer->click();
    KeyTo(focused(), QEvent::KeyPress, Qt::Key_Right);
    KeyTo(focused(), QEvent::KeyPress, Qt::Key_Space);
    KeyTo(focused(), QEvent::KeyPress, Qt::Key_Escape);
    ASSERT_EQ(window->PlayState, psMenu);
    ASSERT_EQ(focused(), window->btnContinueGame);
    KeyTo(focused(), QEvent::KeyRelease, Qt::Key_Escape);

    // Held on, an arrow would walk the focus to the game type and change it, Space would
    // press the focused button.
    for (int i = 0; i < 8; ++i) {
        RepeatTo(focused(), Qt::Key_Right);
        RepeatTo(focused(), Qt::Key_Space);
    }
    EXPECT_EQ(focused(), window->btnContinueGame);
    EXPECT_EQ(window->radType->ItemIndex(), 0);
    EXPECT_EQ(window->radLevel->ItemIndex(), 0);
    EXPECT_EQ(window->PlayState, psMenu);
    KeyTo(focused(), QEvent::KeyRelease, Qt::Key_Right);
    KeyTo(focused(), QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(window->PlayState, psMenu) << "the release of a held Space presses nothing";

    // Pressed anew, they work.
    KeyTo(focused(), QEvent::KeyPress, Qt::Key_Right);
    KeyTo(focused(), QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_EQ(focused(), window->btnSave);
    KeyTo(focused(), QEvent::KeyPress, Qt::Key_Left);
    KeyTo(focused(), QEvent::KeyRelease, Qt::Key_Left);
    KeyTo(focused(), QEvent::KeyPress, Qt::Key_Space);
    KeyTo(focused(), QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(window->PlayState, psPlaying);
}

TEST_F(Play, OnePlayerGameOverThatDoesNotQualifyWaitsForAClickToTheMenu)
{
    TTopPlayer best;
    best.Score = 100;
    for (int i = 0; i < TopListSize; ++i)
        window->TopLists[0][0].Add(best);
    window->btnOnePlayer->click();
    Overflow(Glass(0));
    engine.Advance(500);
    EXPECT_EQ(Glass(0).GameState, gsStopped);
    EXPECT_EQ(window->GameStage, gmFinished);
    EXPECT_TRUE(window->pnlGameOver[0]->isVisibleTo(window.get()));
    EXPECT_EQ(window->TopLists[0][0].Count(), TopListSize);
    window->GameOverClick(window->imgGameOver[0]);
    EXPECT_TRUE(window->pnlMenu->isVisibleTo(window.get()));
    EXPECT_FALSE(window->pnlPlayer[0]->isVisibleTo(window.get()));
}

TEST_F(Play, TwoPlayersOneOverRestartsAtAClickWhileTheOtherPlays)
{
    window->btnTwoPlayers->click();
    Overflow(Glass(1));
    engine.Advance(500);
    EXPECT_EQ(Glass(1).GameState, gsStopped);
    EXPECT_EQ(Glass(0).GameState, gsRunning);
    EXPECT_TRUE(window->pnlGameOver[1]->isVisibleTo(window.get()));
    EXPECT_EQ(window->TopLists[0][0].Count(), 1) << "a two-player result enters at once";
    window->GameOverClick(window->imgGameOver[1]);
    EXPECT_EQ(Glass(1).GameState, gsRunning);
    EXPECT_FALSE(window->pnlGameOver[1]->isVisibleTo(window.get()));
}

TEST_F(Play, SavingAsksOnceThenWritesTheSameFile)
{
    window->btnSave->click();
    EXPECT_TRUE(dialogs.empty()) << "no game, nothing to save";
    window->btnOnePlayer->click();
    Press(27);
    chosenFile = Path("first.zsg");
    window->btnSave->click();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].Save);
    EXPECT_EQ(dialogs[0].Title, "Сохранить игру");
    EXPECT_EQ(dialogs[0].Filters, (QStringList{"Все файлы (*.*)", "Файлы зорблета (*.zsg)"}));
    EXPECT_EQ(dialogs[0].SelectedFilter, 1);
    EXPECT_EQ(dialogs[0].DefaultSuffix, "zsg");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, ("Игра сохранена в файле " + Path("first.zsg")).toStdString());
    EXPECT_EQ(shown[0].Caption, "ЗОРБЛЕТ");
    EXPECT_EQ(std::filesystem::file_size(Path("first.zsg").toStdString()), 1062u);

    window->btnSave->click();
    EXPECT_EQ(dialogs.size(), 1u) << "the second save goes to the same file";
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(Play, SaveThatFailsIsToldAndAsksAgainNextTime)
{
    window->btnOnePlayer->click();
    Press(27);
    chosenFile = Path("missing-folder/game.zsg");
    window->btnSave->click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].Text, HasSubstr("Не удалось сохранить игру в файле"));
    EXPECT_EQ(shown[0].Icon, MessageIcon::Error);
    EXPECT_TRUE(window->GameFileName.isEmpty());
    window->btnSave->click();
    EXPECT_EQ(dialogs.size(), 2u);
}

TEST_F(Play, SaveOntoAFullDiskIsToldAndKeepsTheEarlierFile)
{
    const test::SmallDisk disk(Path("disk").toStdString());
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small file system needs root and a tmpfs";
    window->btnOnePlayer->click();
    Press(27);
    chosenFile = QString::fromStdString((disk.Path() / "game.zsg").string());
    window->btnSave->click();
    const std::string saved = chosenFile.toStdString();
    const auto before = std::filesystem::file_size(saved);
    disk.FillUp();
    shown.clear();
    window->btnSave->click(); // the same file again, now without room
    const auto after = std::filesystem::file_size(saved);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].Text, HasSubstr("Не удалось сохранить игру в файле"));
    EXPECT_EQ(after, before) << "the earlier save is whole";
    EXPECT_EQ(window->GameStage, gmActive) << "the game goes on";
}

TEST_F(Play, OnePlayerFileLoadsIntoATwoPlayerGame)
{
    window->btnOnePlayer->click();
    Glass(0).Score = 321;
    Press(27);
    chosenFile = Path("one.zsg");
    window->btnSave->click();

    window->btnTwoPlayers->click();
    Press(27);
    window->TopLists[0][0].Add(TTopPlayer());
    window->TopLists[0][0].Items(0).Latest = 1;
    shown.clear();
    window->btnLoad->click();
    EXPECT_EQ(window->PlayerCount, 1);
    EXPECT_EQ(Glass(0).Score, 321);
    EXPECT_EQ(window->GameStage, gmActive);
    EXPECT_EQ(window->Players[0].Name, "Игрок");
    EXPECT_EQ(window->TopLists[0][0].Items(0).Latest, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, ("Игра прочитана из файла " + Path("one.zsg")).toStdString());
    EXPECT_EQ(dialogs.back().Title, "Прочитать игру");
    EXPECT_FALSE(dialogs.back().Save);

    window->btnContinueGame->click();
    EXPECT_EQ(window->PlayState, psPlaying);
    EXPECT_EQ(Glass(0).GameState, gsRunning);
}

// The counters of a player who was not in the game before the file came show the file's.
TEST_F(Play, TwoPlayerFileLoadedIntoAOnePlayerGameShowsBothPlayersCounters)
{
    window->btnTwoPlayers->click();
    for (int player = 0; player < 2; ++player) {
        Glass(player).Score = 1000 + player;
        Glass(player).Lines = 20 + player;
        Glass(player).Figures = 30 + player;
        Glass(player).Seconds = 65 + player;
        Glass(player).FallTimer.SetInterval(300 + player);
    }
    Press(27);
    chosenFile = Path("two.zsg");
    window->btnSave->click();

    window->btnOnePlayer->click();
    Press(27);
    window->btnLoad->click();
    ASSERT_EQ(window->PlayerCount, 2);
    window->btnContinueGame->click();
    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(player);
        const TPlayer &shownPlayer = window->Players[static_cast<std::size_t>(player)];
        EXPECT_EQ(shownPlayer.ScoreLabel->text(), QString::number(1000 + player));
        EXPECT_EQ(shownPlayer.LinesLabel->text(), QString::number(20 + player));
        EXPECT_EQ(shownPlayer.FigsLabel->text(), QString::number(30 + player));
        EXPECT_EQ(shownPlayer.TimeLabel->text(), player == 0 ? "1:05" : "1:06");
        EXPECT_EQ(shownPlayer.DelayLabel->text(), QString::number(300 + player));
        EXPECT_FALSE(shownPlayer.Panel->isHidden());
    }
}

TEST_F(Play, FileOfANewerVersionIsRefusedWithItsVersion)
{
    for (const auto &[locale, shownVersion] : {std::pair{QLocale(QLocale::English), "1.03"},
                                               std::pair{QLocale(QLocale::German), "1,03"}}) {
        QLocale::setDefault(locale);
        {
            std::ofstream out(Path("new.zsg").toStdString(), std::ios::binary);
            out << std::string("\x67\0\0\0\x01\0\0\0", 8);
        }
        window->GameFileName = Path("kept.zsg");
        chosenFile = Path("new.zsg");
        shown.clear();
        window->btnLoad->click();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Text,
                  std::string("Файл неизвестной версии (") + shownVersion
                      + "). Невозможно прочитать.");
        EXPECT_EQ(shown[0].Caption, "Ошибка чтения");
        EXPECT_EQ(window->GameFileName, Path("kept.zsg")) << "the refused file is not taken";
    }
    QLocale::setDefault(QLocale::system());
}

TEST_F(Play, DamagedFileIsRefusedAndLeavesTheMenuUsable)
{
    window->btnOnePlayer->click();
    Press(27);
    {
        std::ofstream out(Path("bad.zsg").toStdString(), std::ios::binary);
        out << std::string("\x66\0\0\0\x01\0\0\0ZORBLET", 15);
    }
    chosenFile = Path("bad.zsg");
    window->btnLoad->click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].Text, HasSubstr("Файл повреждён"));
    EXPECT_EQ(window->GameStage, gmNone);
    EXPECT_EQ(Glass(0).Width, 0) << "the glasses were cleared";
    window->btnContinueGame->click();
    EXPECT_TRUE(window->pnlMenu->isVisibleTo(window.get()));
    window->btnOnePlayer->click();
    EXPECT_EQ(window->PlayState, psPlaying) << "a new game still starts";
}

} // namespace
} // namespace zorblet
