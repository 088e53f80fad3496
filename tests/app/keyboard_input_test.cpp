// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard of the main window on its own: a plain widget as the window, a play session of
// two bare glasses on virtual time, and the game's own keys recorded.

#include "app/keyboard_input.h"

#include "model/figs.h"
#include "model/game_glass.h"
#include "model/play_session.h"
#include "platform/core/random.h"
#include "platform/core/timer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

namespace zorblet {
namespace {

// Notes every key event that reaches the control it watches.
class KeyRecorder : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            ++keys;
        return false;
    }
    int keys = 0;
};

class KeyboardInput : public testing::Test
{
protected:
    KeyboardInput()
    {
        menu->hide();
        control->installEventFilter(&recorder);
        for (int i = 0; i < MaxPlayers; ++i)
            session.SetGlass(i, &glasses[static_cast<std::size_t>(i)]);
        session.OnPause = [this](TPlaySession *) { log.push_back("pause"); };
        session.OnResume = [this](TPlaySession *) { log.push_back("resume"); };
        keyboard.OnHelp = [this] { log.push_back("help"); };
        keyboard.OnSettings = [this] { log.push_back("settings"); };
        keyboard.OnMute = [this] { log.push_back("mute"); };
        keyboard.OnBindKeys = [this](bool bound) { log.push_back(bound ? "bound" : "unbound"); };
        keyboard.Start();
    }
    ~KeyboardInput() override
    {
        for (int i = 0; i < MaxPlayers; ++i)
            session.SetGlass(i, nullptr);
    }

    // A one-player game in play with the keys bound to it, its figure where it can move.
    void Play()
    {
        ASSERT_TRUE(session.StartGame(1));
        keyboard.BindKeys(true);
        Falling().MoveTo(6, 10);
        log.clear();
    }
    TFig &Falling() { return glasses[0].FallingFigures->Items(0); }

    // A key event as the keyboard sends it, to a control of the window unless told otherwise;
    // auto-repeat marks the X server's repeat of a held key.
    static void Send(QWidget *to, QEvent::Type type, Qt::Key key, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(to, &event);
    }
    void Press(Qt::Key key, bool autoRepeat = false)
    {
        Send(control, QEvent::KeyPress, key, autoRepeat);
    }
    void Release(Qt::Key key) { Send(control, QEvent::KeyRelease, key); }

    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    ScopedRandomSource random{[] { return 0u; }};
    std::array<TGameGlass, MaxPlayers> glasses;
    TPlaySession session;
    QWidget window;
    QWidget *control = new QWidget(&window);
    QWidget *menu = new QWidget(&window);
    QWidget *menuButton = new QWidget(menu);
    KeyRecorder recorder;
    std::vector<std::string> log;
    TKeyboardInput keyboard{window, *menu, session};
};

TEST_F(KeyboardInput, KeysReachTheGameOnlyWhileBoundAndOnlyFromTheWindow)
{
    ASSERT_TRUE(session.StartGame(1));
    Falling().MoveTo(6, 10);
    Press(Qt::Key_Left);
    Release(Qt::Key_Left);
    EXPECT_EQ(Falling().X, 6) << "unbound, the key is the control's";
    EXPECT_EQ(recorder.keys, 2);

    keyboard.BindKeys(true);
    EXPECT_TRUE(keyboard.KeysBound());
    Press(Qt::Key_Left);
    Release(Qt::Key_Left);
    EXPECT_EQ(Falling().X, 5);
    EXPECT_EQ(recorder.keys, 2) << "bound, the game takes the key from whichever control";

    // Another window of the program keeps its keys: a dialog's typing steers nothing.
    QWidget dialog;
    Send(&dialog, QEvent::KeyPress, Qt::Key_Left);
    Send(&dialog, QEvent::KeyRelease, Qt::Key_Left);
    EXPECT_EQ(Falling().X, 5);

    keyboard.BindKeys(false);
    Press(Qt::Key_Left);
    EXPECT_EQ(Falling().X, 5);
    EXPECT_EQ(recorder.keys, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"bound", "unbound"}));
}

TEST_F(KeyboardInput, HeldKeysRepeatAsTheirPlayerChoseUntilReleasedOrLetGo)
{
    TKeyRepeat quick;
    quick.FirstDelay = 100;
    quick.RepeatPeriod = 50;
    keyboard.SetRepeats({quick, TKeyRepeat{}});
    Play();
    Press(Qt::Key_Left);
    EXPECT_EQ(Falling().X, 5);
    engine.Advance(100 + 50); // the first repeat and one more
    EXPECT_EQ(Falling().X, 3);
    keyboard.ReleaseKeys(); // as a pause lets every held key go
    engine.Advance(500);
    EXPECT_EQ(Falling().X, 3);
}

TEST_F(KeyboardInput, HeldPPausesOnceAndHeldMMutesOnce)
{
    Play();
    Press(Qt::Key_P);
    Press(Qt::Key_M);
    engine.Advance(2000);
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "mute"}));
    Release(Qt::Key_P);
    Press(Qt::Key_P);
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "mute", "resume"}));
}

TEST_F(KeyboardInput, GamesOwnKeysReachTheirCallbacksAndNotTheSession)
{
    struct Case
    {
        Qt::Key key;
        const char *done;
    };
    for (const Case &c : {Case{Qt::Key_F1, "help"},
                          Case{Qt::Key_F2, "settings"},
                          Case{Qt::Key_M, "mute"}}) {
        SCOPED_TRACE(c.done);
        Play();
        Press(c.key);
        Release(c.key);
        EXPECT_EQ(log, std::vector<std::string>{c.done});
        EXPECT_EQ(session.PlayState(), psPlaying);
    }
}

TEST_F(KeyboardInput, KeyHeldThroughADialogActsOnlyOnceReleased)
{
    Play();
    keyboard.BindKeys(false);
    Press(Qt::Key_P); // held while a dialog has the keys
    keyboard.IgnoreHeldKeys(); // the dialog closes
    keyboard.BindKeys(true);
    log.clear();
    Press(Qt::Key_P, true);
    Release(Qt::Key_P); // ends the ignoring, and is not the game's either
    EXPECT_TRUE(log.empty());
    Press(Qt::Key_P);
    EXPECT_EQ(log, std::vector<std::string>{"pause"});
}

TEST_F(KeyboardInput, MenuAppearingIgnoresTheKeysHeldUntilReleased)
{
    window.show();
    Press(Qt::Key_Down); // held from the game
    menu->show();
    KeyRecorder atMenu;
    menuButton->installEventFilter(&atMenu);
    Send(menuButton, QEvent::KeyPress, Qt::Key_Down, true);
    Send(menuButton, QEvent::KeyRelease, Qt::Key_Down);
    EXPECT_EQ(atMenu.keys, 0);
    Send(menuButton, QEvent::KeyPress, Qt::Key_Down);
    EXPECT_EQ(atMenu.keys, 1) << "a new press moves through the menu";
}

TEST_F(KeyboardInput, KeysAreForgottenWhenTheProgramIsLeft)
{
    Press(Qt::Key_A);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(keyboard.KeysDown().size(), 1u);
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(keyboard.KeysDown().empty()) << "its release goes to another program";
}

} // namespace
} // namespace zorblet
